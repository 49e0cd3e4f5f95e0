// The field text rules that turn a field's text into a number and a result back into text.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string>

namespace fields {

// The text without any space character (U+0020); every other character stays.
QString StripSpaces(QStringView text);

// The leading number of the text, blanks anywhere ignored; 0 when there is none. A number
// beyond the range of a double is an infinity of its sign, as a single is beyond its range.
double LenientNumber(QStringView text);

// The text as exactly one number, rounded straight to the nearest single.
// Empty when the text is anything else or the number is beyond the range of a single.
std::optional<float> StrictNumber(QStringView text);

// True when the text is exactly one number, whatever its size: StrictNumber refuses such a
// text only for a number beyond the range of a single.
bool isOneNumber(QStringView text);

// A number exactly as its decimal digits give it: (−1)^negative × 0.digits × 10^exponent, the
// digits without leading or trailing zeros, none at all for zero.
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
};

// The number LenientNumber reads, exactly as written: zero where there is none.
DecimalNumber leadingDecimal(QStringView text);
// Where LenientNumber stops reading: the index of the first character it leaves unread, the
// blanks before that character passed over; 0 where the text has no number.
qsizetype leadingNumberEnd(QStringView text);
// The number StrictNumber reads, exactly as written; empty where the text is not one number.
std::optional<DecimalNumber> wholeDecimal(QStringView text);

// The display form "#.##": two decimals at most, halves away from zero, always a point,
// no leading zero. Infinities are "∞" and "-∞", not-a-number is "未定义".
QString FormatResult(float value);
QString FormatResult(double value);

// The decimal text of a single with at most seven significant digits, for reading back
// at once by LenientNumber; never shown.
QString SingleText(float value);

// A working value is stored as a single: it rounds to the nearest single, and a magnitude
// beyond the range of a single becomes an infinity of its sign.
constexpr float toSingle(double value)
{
    return static_cast<float>(value);
}

// LenientNumber stored as a single.
inline float lenientSingle(QStringView text)
{
    return toSingle(LenientNumber(text));
}

} // namespace fields
