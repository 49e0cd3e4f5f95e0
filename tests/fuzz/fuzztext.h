// Turns a fuzz input into field texts, and stops the run on a broken property.
#pragma once

#include "escapedtext.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace fuzz {

// Every two bytes are one UTF-16 unit, so lone and swapped surrogates occur too.
inline QString utf16Text(const std::uint8_t* data, std::size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);
    return text;
}

// The bytes as UTF-8; a malformed sequence becomes U+FFFD.
inline QString utf8Text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Every byte picks one character that a number's text may hold or end on, so that most
// inputs come close to a number: digits, signs, points, exponent letters, blanks, a comma,
// a letter and their full-width forms.
inline QString numberText(const std::uint8_t* data, std::size_t size)
{
    constexpr std::u16string_view kAlphabet =
        u"0123456789+-.eE \t\n\r,x\u3000"
        u"\uFF10\uFF11\uFF19\uFF0B\uFF0D\uFF0E\u3002\uFF25\uFF45";
    QString text;
    text.reserve(qsizetype(size));
    for (std::size_t i = 0; i < size; ++i)
        text.append(QChar(kAlphabet[data[i] % kAlphabet.size()]));
    return text;
}

// A full-width digit, sign, point or exponent letter as the ASCII it stands for; other
// characters outside ASCII as '#'.
inline char ascii(char16_t c)
{
    if (c < 0x80)
        return char(c);
    if (c >= u'\uFF10' && c <= u'\uFF19')
        return char('0' + (c - u'\uFF10'));
    switch (c) {
    case u'\uFF0B':
        return '+';
    case u'\uFF0D':
        return '-';
    case u'\uFF0E':
    case u'\u3002':
        return '.';
    case u'\uFF25':
        return 'E';
    case u'\uFF45':
        return 'e';
    default:
        return '#';
    }
}

// Every way a target reads its input as a text.
template <typename Check> void forEachText(const std::uint8_t* data, std::size_t size, Check check)
{
    check(utf16Text(data, size));
    check(utf8Text(data, size));
    check(numberText(data, size));
}

// Equal, the sign of a zero included.
inline bool sameNumber(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

// A broken property ends the run; libFuzzer keeps the input that broke it.
inline void require(bool holds, const char* property, QStringView text)
{
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\nText: \"%s\"\n", property,
                 tests::escaped(text).c_str());
    std::abort();
}

} // namespace fuzz
