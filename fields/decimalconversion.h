// Conversions between binary floating point and decimal digits, made the same on every platform
// from correctly rounding reading (from_chars, or strtod where the C++ library has none) and
// printf.
#pragma once

#include <string>
#include <string_view>

namespace fields {

// A finite number as its sign and decimal digits d.ddd × 10^exponent; the first digit is not 0
// unless the number is zero.
struct ScientificDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The T nearest to digits × 10^exponent, with the sign: ±infinity beyond T's range, a zero of
// the sign below it. The digits are decimal digits, at least one; no locale takes part.
float nearestFloat(bool negative, std::string_view digits, int exponent);
double nearestDouble(bool negative, std::string_view digits, int exponent);
// The same through the C library's strtof and strtod, the reading of a platform whose C++ library
// has no floating-point from_chars (the browser's); correct where the C library rounds correctly.
float nearestFloatByCLibrary(bool negative, std::string_view digits, int exponent);
double nearestDoubleByCLibrary(bool negative, std::string_view digits, int exponent);

// The fewest digits that read back as the finite value, the nearest to it where several forms
// have as few; as std::to_chars writes them in the scientific format.
ScientificDigits shortestDigits(float value);
ScientificDigits shortestDigits(double value);

// The value with at most `precision` significant digits, as printf's "%.*g" writes it under
// the C locale (and std::to_chars in the general format with that precision).
std::string generalText(double value, int precision);

} // namespace fields
