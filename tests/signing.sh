#!/usr/bin/env bash
# Checks a signed release against an unsigned one of the same commit: with a throwaway
# certificate authority and code-signing certificate (openssl) and a throwaway GPG key,
# scripts/release.sh, run again in the clone over the unsigned release's builds, signs the
# Windows program, its uninstaller and the installer, which verify against that authority and
# still install, start and uninstall under Wine; SHA256SUMS.asc verifies; the Debian package
# and the source archive are the unsigned run's bytes, and so is the zip but for the program,
# which is the unsigned one once its signature is taken off.
# Usage: tests/signing.sh CLONE   (a clone holding an unsigned release in dist/, as
#        scripts/reprocheck.sh leaves it; test.sh runs it after that)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CLONE="$(cd "$1" && pwd)"
source "$ROOT/scripts/packages.sh"
install_missing openssl osslsigncode gnupg unzip faketime

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "signing.sh: $*" >&2
  exit 1
}

# The authority and the certificate, valid from long before the commit: an unstamped signature
# carries the commit's time.
keys="$work/keys"
mkdir -p "$keys"
printf 'throwaway\n' > "$keys/password"
in_the_past() { faketime '2020-01-01 00:00:00' "$@"; }
in_the_past openssl req -x509 -newkey rsa:3072 -nodes -days 36500 -subj "/CN=Calculator test CA" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
  -keyout "$keys/ca.key" -out "$keys/ca.pem" 2> /dev/null
in_the_past openssl req -newkey rsa:3072 -nodes -subj "/CN=Ostek test code signing" \
  -keyout "$keys/sign.key" -out "$keys/sign.csr" 2> /dev/null
printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
  extendedKeyUsage=codeSigning > "$keys/sign.ext"
in_the_past openssl x509 -req -in "$keys/sign.csr" -CA "$keys/ca.pem" -CAkey "$keys/ca.key" \
  -CAcreateserial -days 36500 -extfile "$keys/sign.ext" -out "$keys/sign.pem" 2> /dev/null
openssl pkcs12 -export -inkey "$keys/sign.key" -in "$keys/sign.pem" -certfile "$keys/ca.pem" \
  -passout "file:$keys/password" -out "$keys/sign.pfx"

export GNUPGHOME="$work/gnupg"
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' --quick-gen-key 'Calculator release test <test@example.invalid>' \
  ed25519 sign 1d 2> /dev/null
key="$(gpg --list-keys --with-colons 2> /dev/null | awk -F: '/^fpr/ { print $10; exit }')"

unsigned="$work/unsigned"
cp -r "$CLONE/dist" "$unsigned"
# Signed in the same clone over the unsigned release's builds: what signing changes is made
# again, the rest is compared below.
(cd "$CLONE" && CALC_RELEASE_AGAIN=1 CALC_SIGN_PFX="$keys/sign.pfx" CALC_SIGN_PASSWORD_FILE="$keys/password" \
  CALC_GPG_KEY="$key" scripts/release.sh > "$work/release.log" 2>&1) ||
  { tail -40 "$work/release.log"; fail "the signed release failed"; }
dist="$CLONE/dist"

verify() {
  osslsigncode verify -CAfile "$keys/ca.pem" -in "$1" > "$work/verify.log" 2>&1 ||
    { cat "$work/verify.log"; fail "$(basename "$1") does not verify"; }
}
setup=("$dist"/*-win64-setup.exe)
verify "${setup[0]}"
gpg --batch --quiet --verify "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS" 2> /dev/null ||
  fail "SHA256SUMS.asc does not verify"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match"

for file in "$dist"/*.deb "$dist"/*.tar.gz; do
  cmp -s "$file" "$unsigned/$(basename "$file")" || fail "$(basename "$file") differs when signed"
done
zip=("$dist"/*-win64.zip)
mkdir "$work/signed-zip" "$work/unsigned-zip"
unzip -q "${zip[0]}" -d "$work/signed-zip"
unzip -q "$unsigned/$(basename "${zip[0]}")" -d "$work/unsigned-zip"
program="$(cd "$work/signed-zip" && ls ostek-calculator-*/ostek-calculator.exe)"
verify "$work/signed-zip/$program"
# The signed program less its signature is the unsigned one, but for what signing adds besides
# the signature: zeros up to a multiple of 8 bytes, and the PE header's checksum.
same_but_checksum() {
  local size pe_header checksum
  size="$(stat -c %s "$2")"
  [ -z "$(tail -c +$((size + 1)) "$1" | tr -d '\0')" ] || return 1
  head -c "$size" "$1" > "$1.trimmed"
  pe_header="$(od -An -tu4 -j60 -N4 "$2" | tr -d ' ')"
  checksum=$((pe_header + 24 + 64 + 1))  # cmp counts from 1
  ! cmp -l "$1.trimmed" "$2" | awk -v c="$checksum" '$1 < c || $1 > c + 3' | grep -q .
}
osslsigncode remove-signature -in "$work/signed-zip/$program" -out "$work/unsigned.exe" > /dev/null
same_but_checksum "$work/unsigned.exe" "$work/unsigned-zip/$program" ||
  fail "the signed program less its signature is not the unsigned one"
rm "$work/signed-zip/$program" "$work/unsigned-zip/$program"
diff -r "$work/signed-zip" "$work/unsigned-zip" > /dev/null || fail "the zips differ beyond the program"

# Installed, started and uninstalled under Wine, the installed program and uninstaller checked:
# by the tree that built the Windows program, the release's source or, where the release took
# the packages of a checkout's build (scripts/reprocheck.sh), that checkout, which made the
# signed ones again from that build in the clone's build-release/windows/.
source_tree=("$CLONE"/build-release/ostek-calculator-*)
windows_tree="${source_tree[0]}" windows_packages=""
if [ -s "$CLONE/build-release/builds-from" ]; then
  windows_tree="$(cat "$CLONE/build-release/builds-from")"
  windows_packages="$CLONE/build-release/windows"
fi
BUILD="$CLONE/build-release/linux" SKIP_SUITE=1 CALC_VERIFY_CA="$keys/ca.pem" \
  CALC_WINDOWS_PACKAGES="$windows_packages" "$windows_tree/scripts/windowstests.sh"
echo "Signed release: program, uninstaller and installer verify and run; SHA256SUMS.asc verifies;" \
  "the rest is the unsigned release's bytes"
