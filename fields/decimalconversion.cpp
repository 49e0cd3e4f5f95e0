// Conversions between binary floating point and decimal digits, made the same on every platform
// from correctly rounding reading and printf.
#include "fields/decimalconversion.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace fields {

namespace {

// The text "[-]digitsE<exponent>": an integer mantissa needs no decimal point, so the locale's
// radix character never takes part.
std::string mantissaText(bool negative, std::string_view digits, int exponent)
{
    std::string text = negative ? "-" : "";
    text.append(digits);
    text += 'e';
    text += std::to_string(exponent);
    return text;
}

// The C library's reading: strtod and strtof round correctly in glibc and in the browser's C
// library, not in MinGW's.
template <typename T> T parseByCLibrary(bool negative, std::string_view digits, int exponent)
{
    const std::string text = mantissaText(negative, digits, exponent);
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text.c_str(), nullptr);
    else
        return std::strtod(text.c_str(), nullptr);
}

// Reading is the C++ library's where it reads floating point itself: MinGW's strtod, its own
// and the system's, misround some numbers (3839223843572815e-254, for one). The browser's C++
// library has no floating-point from_chars; it reads through the C library.
template <typename T> T parse(bool negative, std::string_view digits, int exponent)
{
#if defined(__cpp_lib_to_chars)
    const std::string text = mantissaText(negative, digits, exponent);
    T value{};
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{})
        return value;
    // Out of range, which from_chars leaves to the caller: beyond it an infinity, below it zero.
    const std::size_t first = digits.find_first_not_of('0');
    const bool beyond =
        first != std::string_view::npos && exponent + int(digits.size() - first) - 1 > 0;
    const T magnitude = beyond ? std::numeric_limits<T>::infinity() : T(0);
    return negative ? -magnitude : magnitude;
#else
    return parseByCLibrary<T>(negative, digits, exponent);
#endif
}

// printf's text of the value with the locale's radix character, whichever it is, read back as
// sign, digits and exponent. The format is "%.*e" or a form of it.
ScientificDigits readPrinted(const char* printed)
{
    ScientificDigits number;
    const char* c = printed;
    if (*c == '-') {
        number.negative = true;
        ++c;
    }
    for (; *c != 'e' && *c != '\0'; ++c) {
        if (std::isdigit(static_cast<unsigned char>(*c)))
            number.digits += *c;
    }
    if (*c == 'e')
        number.exponent = std::atoi(c + 1);
    return number;
}

ScientificDigits nearestDigits(double value, int digits)
{
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.*e", digits - 1, value);
    return readPrinted(printed);
}

// Adds one unit in the last digit; a carry out of the first digit raises the exponent.
void increment(ScientificDigits& number)
{
    for (auto it = number.digits.rbegin(); it != number.digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    number.digits.insert(number.digits.begin(), '1');
    number.digits.pop_back();
    ++number.exponent;
}

template <typename T> bool readsBack(const ScientificDigits& number, T value)
{
    const int mantissaExponent = number.exponent - int(number.digits.size()) + 1;
    return parse<T>(number.negative, number.digits, mantissaExponent) == value;
}

// The correctly rounded form of each length in turn, until one reads back. Beside a power of
// two the values below lie half as far apart as those above, so the rounded form may fall
// just outside the value's interval below it where the form one unit above lies inside.
template <typename T> ScientificDigits shortest(T value)
{
    const int maxDigits = std::numeric_limits<T>::max_digits10;
    for (int digits = 1; digits < maxDigits; ++digits) {
        ScientificDigits number = nearestDigits(double(value), digits);
        if (readsBack(number, value))
            return number;
        increment(number);
        if (readsBack(number, value))
            return number;
    }
    return nearestDigits(double(value), maxDigits);
}

} // namespace

float nearestFloat(bool negative, std::string_view digits, int exponent)
{
    return parse<float>(negative, digits, exponent);
}

double nearestDouble(bool negative, std::string_view digits, int exponent)
{
    return parse<double>(negative, digits, exponent);
}

float nearestFloatByCLibrary(bool negative, std::string_view digits, int exponent)
{
    return parseByCLibrary<float>(negative, digits, exponent);
}

double nearestDoubleByCLibrary(bool negative, std::string_view digits, int exponent)
{
    return parseByCLibrary<double>(negative, digits, exponent);
}

ScientificDigits shortestDigits(float value)
{
    return shortest(value);
}

ScientificDigits shortestDigits(double value)
{
    return shortest(value);
}

std::string generalText(double value, int precision)
{
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.*g", precision, value);
    // The locale's radix character, where it is not the point, is put back to one.
    std::string text;
    for (const char* c = printed; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (std::isdigit(byte) || *c == '-' || *c == '+' || *c == 'e')
            text += *c;
        else if (text.find('.') == std::string::npos && text.find('e') == std::string::npos)
            text += '.';
    }
    return text;
}

} // namespace fields
