// Reading numbers from field texts and writing results back as text, independent of the locale.
#include "fields/numbertext.h"

#include "fields/decimalconversion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace fields {

namespace {

constexpr char16_t kEnd = 0;

// An exponent this large already lies far beyond every range; larger ones are held at it
// so that thousands of exponent digits cannot overflow the sum with the point's position.
constexpr long long kExponentCap = 1'000'000'000'000;

constexpr int kSingleTextDigits = 7;

// Full-width forms typed by Chinese input methods, read as the ASCII they stand for.
char16_t narrow(char16_t c)
{
    if (c >= u'\uFF10' && c <= u'\uFF19')
        return char16_t(u'0' + (c - u'\uFF10'));
    switch (c) {
    case u'\uFF0B':
        return u'+';
    case u'\uFF0D':
        return u'-';
    case u'\uFF0E':
        return u'.';
    case u'\u3002':
        return u'.';
    case u'\uFF25':
        return u'E';
    case u'\uFF45':
        return u'e';
    default:
        return c;
    }
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Walks the text one narrowed character at a time, optionally passing over blanks wherever
// they stand.
class Cursor {
public:
    Cursor(QStringView text, bool skipBlanks)
        : m_text(text)
        , m_skipBlanks(skipBlanks)
    {
    }

    char16_t peek()
    {
        if (m_skipBlanks)
            skipBlanks();
        return atEnd() ? kEnd : narrow(m_text[m_pos].unicode());
    }
    void advance() { ++m_pos; }
    void skipBlanks()
    {
        while (!atEnd() && isBlank(m_text[m_pos].unicode()))
            ++m_pos;
    }
    bool atEnd() const { return m_pos >= m_text.size(); }
    qsizetype position() const { return m_pos; }
    void restore(qsizetype position) { m_pos = position; }

private:
    QStringView m_text;
    bool m_skipBlanks;
    qsizetype m_pos = 0;
};

// A decimal number read digit by digit into its short canonical form, whatever the length of
// its text.
struct Decimal : DecimalNumber {
    void addDigit(char digit, bool afterPoint)
    {
        if (digits.empty() && digit == '0') {
            if (afterPoint)
                --exponent;
            return;
        }
        digits.push_back(digit);
        if (!afterPoint)
            ++exponent;
    }
    void dropTrailingZeros() { digits.erase(digits.find_last_not_of('0') + 1); }
};

// Reads a sign, a mantissa and an exponent from the cursor, as far as they go; an exponent
// letter without digits is left unread. Empty when the mantissa has no digit.
std::optional<Decimal> readDecimal(Cursor& cursor)
{
    Decimal number;
    char16_t c = cursor.peek();
    if (c == u'+' || c == u'-') {
        number.negative = c == u'-';
        cursor.advance();
    }
    bool sawDigit = false;
    bool afterPoint = false;
    for (;; cursor.advance()) {
        c = cursor.peek();
        if (isDigit(c)) {
            number.addDigit(char(c), afterPoint);
            sawDigit = true;
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    if (!sawDigit)
        return std::nullopt;

    if (c == u'e' || c == u'E') {
        const qsizetype letter = cursor.position();
        cursor.advance();
        c = cursor.peek();
        const bool negativeExponent = c == u'-';
        if (c == u'+' || c == u'-')
            cursor.advance();
        long long exponent = 0;
        bool sawExponentDigit = false;
        for (; isDigit(c = cursor.peek()); cursor.advance()) {
            exponent = std::min(exponent * 10 + (c - u'0'), kExponentCap);
            sawExponentDigit = true;
        }
        if (sawExponentDigit)
            number.exponent += negativeExponent ? -exponent : exponent;
        else
            cursor.restore(letter);
    }
    number.dropTrailingZeros();
    return number;
}

// Rounds the decimal straight to the nearest T; an infinity of the number's sign beyond T's
// range, a zero of its sign below it.
template <typename T> T toBinary(const Decimal& number)
{
    using Limits = std::numeric_limits<T>;
    const T zero = number.negative ? -T(0) : T(0);
    const T infinity = number.negative ? -Limits::infinity() : Limits::infinity();
    if (number.digits.empty())
        return zero;
    // From here the value lies in [10^(exponent-1), 10^exponent).
    if (number.exponent > Limits::max_exponent10 + 1)
        return infinity;
    if (number.exponent < Limits::min_exponent10 - Limits::max_digits10 - 10)
        return zero;

    const int exponent = int(number.exponent) - int(number.digits.size());
    if constexpr (std::is_same_v<T, float>)
        return nearestFloat(number.negative, number.digits, exponent);
    else
        return nearestDouble(number.negative, number.digits, exponent);
}

// The whole text as one number between optional blanks; empty when it is anything else.
std::optional<Decimal> readWhole(QStringView text)
{
    Cursor cursor(text, false);
    cursor.skipBlanks();
    const std::optional<Decimal> number = readDecimal(cursor);
    if (!number)
        return std::nullopt;
    cursor.skipBlanks();
    if (!cursor.atEnd())
        return std::nullopt;
    return number;
}

// Adds one to a string of decimal digits, growing it by a digit on the last carry.
void increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Rounds on the shortest decimal form that reads back as the value, not on its exact binary
// value, so that the single nearest 2.675 shows as the 2.68 the user reads elsewhere.
template <typename T> QString formatShortest(T value)
{
    if (std::isnan(value))
        return QStringLiteral("未定义");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");

    // Spelled out here in plain digits from the shortest form, never by printing the exact
    // binary value.
    ScientificDigits shortest = shortestDigits(value);
    bool negative = shortest.negative;
    std::string& digits = shortest.digits;
    const int exponent = shortest.exponent;

    std::string whole;
    std::string fraction;
    if (exponent >= 0) {
        digits.resize(std::max(digits.size(), std::size_t(exponent) + 1), '0');
        whole = digits.substr(0, std::size_t(exponent) + 1);
        fraction = digits.substr(std::size_t(exponent) + 1);
    } else {
        fraction = std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    fraction.resize(3, '0');
    const bool roundUp = fraction[2] >= '5';
    fraction.resize(2);

    // The value in hundredths, as digits.
    std::string hundredths = whole + fraction;
    if (roundUp)
        increment(hundredths);

    whole = hundredths.substr(0, hundredths.size() - 2);
    fraction = hundredths.substr(hundredths.size() - 2);
    whole.erase(0, whole.find_first_not_of('0'));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (whole.empty() && fraction.empty())
        negative = false;

    const std::string shown = (negative ? "-" : "") + whole + "." + fraction;
    return QString::fromLatin1(shown.data(), qsizetype(shown.size()));
}

} // namespace

QString StripSpaces(QStringView text)
{
    QString stripped = text.toString();
    stripped.remove(QChar(u' '));
    return stripped;
}

double LenientNumber(QStringView text)
{
    Cursor cursor(text, true);
    const std::optional<Decimal> number = readDecimal(cursor);
    if (!number)
        return 0.0;
    return toBinary<double>(*number);
}

std::optional<float> StrictNumber(QStringView text)
{
    const std::optional<Decimal> number = readWhole(text);
    if (!number)
        return std::nullopt;
    const float value = toBinary<float>(*number);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

DecimalNumber leadingDecimal(QStringView text)
{
    Cursor cursor(text, true);
    return readDecimal(cursor).value_or(Decimal());
}

qsizetype leadingNumberEnd(QStringView text)
{
    Cursor cursor(text, true);
    if (!readDecimal(cursor))
        return 0;
    cursor.skipBlanks();
    return cursor.position();
}

std::optional<DecimalNumber> wholeDecimal(QStringView text)
{
    return readWhole(text);
}

bool isOneNumber(QStringView text)
{
    return readWhole(text).has_value();
}

QString FormatResult(float value)
{
    return formatShortest(value);
}

QString FormatResult(double value)
{
    return formatShortest(value);
}

QString SingleText(float value)
{
    if (!std::isfinite(value))
        return FormatResult(value);
    const std::string text = generalText(value, kSingleTextDigits);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace fields
