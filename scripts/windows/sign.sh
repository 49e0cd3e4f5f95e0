#!/usr/bin/env bash
# Signs one Windows program in place, Authenticode with SHA-256, with the PKCS#12 certificate
# CALC_SIGN_PFX whose password is in the file CALC_SIGN_PASSWORD_FILE. With
# CALC_SIGN_TIMESTAMP_URL an RFC 3161 server time-stamps the signature, so that it outlives the
# certificate; without one the signing time is SOURCE_DATE_EPOCH's, and the same commit signed
# with the same certificate gives the same bytes.
# Usage: sign.sh FILE
set -euo pipefail
file="$1"
options=(-pkcs12 "$CALC_SIGN_PFX" -readpass "$CALC_SIGN_PASSWORD_FILE" -h sha256 -n "计算器")
if [ -n "${CALC_SIGN_TIMESTAMP_URL:-}" ]; then
  options+=(-ts "$CALC_SIGN_TIMESTAMP_URL")
elif [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  options+=(-time "$SOURCE_DATE_EPOCH")
fi
osslsigncode sign "${options[@]}" -in "$file" -out "$file.signed" > /dev/null
mv "$file.signed" "$file"
echo "Signed $(basename "$file")"
