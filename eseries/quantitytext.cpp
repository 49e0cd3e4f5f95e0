// Values as a person writes them in the menus.
#include "eseries/quantitytext.h"

#include <cstdint>
#include <string>

namespace eseries {

namespace {

constexpr char16_t kMinus = u'\u2212';
// The prefixes of 10^-24 to 10^24 in steps of 10^3.
constexpr const char16_t* kPrefixes[] = {u"y", u"z", u"a", u"f", u"p", u"n", u"µ", u"m", u"",
                                         u"k", u"M", u"G", u"T", u"P", u"E", u"Z", u"Y"};
constexpr int kNoPrefix = 8;

// A value rounded to a number of significant digits: digits × 10^(exponent − size + 1), where
// digits has exactly that size and exponent is the power of ten of its first digit.
struct Rounded {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Rounded rounded(const Exact& value, int significant)
{
    if (value.sign() == 0)
        return {false, std::string(std::size_t(significant), '0'), 0};
    int exponent = value.decimalExponent();
    std::uint64_t mantissa = *value.roundedMagnitude(significant - 1 - exponent);
    std::string digits = std::to_string(mantissa);
    // Rounding up may carry into one more digit: 9.9996 to four digits is 10.00.
    if (int(digits.size()) > significant) {
        digits.pop_back();
        ++exponent;
    }
    return {value.sign() < 0, digits, exponent};
}

// The digits with the point after `whole` of them, padded with zeros on either side as needed.
std::string placePoint(const std::string& digits, int whole)
{
    if (whole <= 0)
        return "0." + std::string(std::size_t(-whole), '0') + digits;
    if (whole >= int(digits.size()))
        return digits + std::string(std::size_t(whole) - digits.size(), '0');
    return digits.substr(0, std::size_t(whole)) + "." + digits.substr(std::size_t(whole));
}

QString latin(const std::string& text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString signOf(const Rounded& r)
{
    return r.negative ? QString(kMinus) : QString();
}

QString withPowerOfTen(const Rounded& r)
{
    return latin(placePoint(r.digits, 1) + "e" + std::to_string(r.exponent));
}

} // namespace

QString quantityText(const Exact& value, int digits, QStringView unit)
{
    const Rounded r = rounded(value, digits);
    const int thousands = (r.exponent >= 0 ? r.exponent : r.exponent - 2) / 3;
    const int prefix = kNoPrefix + thousands;
    QString number;
    if (prefix < 0 || prefix >= int(std::size(kPrefixes))) {
        number = withPowerOfTen(r) + u' ';
    } else {
        const QString prefixed = latin(placePoint(r.digits, r.exponent - 3 * thousands + 1)) +
                                 u' ' + QString::fromUtf16(kPrefixes[prefix]);
        const QString plain = latin(placePoint(r.digits, r.exponent + 1)) + u' ';
        // Plain digits only where none of them is a zero that pads the digits out.
        const bool plainFits = r.exponent < digits;
        number = plainFits && plain.size() <= prefixed.size() ? plain : prefixed;
    }
    return signOf(r) + number + unit.toString();
}

QString percentText(const Exact& fraction)
{
    const Exact percent = fraction * Exact(100);
    if (percent.abs() >= Exact(10000)) {
        const Rounded r = rounded(percent, 4);
        return (r.negative ? QString(kMinus) : QStringLiteral("+")) + withPowerOfTen(r) + u'%';
    }
    const QString text = shareText(fraction);
    if (text == u"0.00%")
        return text;
    return (fraction.sign() < 0 ? QString(kMinus) : QStringLiteral("+")) + text;
}

QString shareText(const Exact& fraction)
{
    // Hundredths of a percent.
    const std::uint64_t hundredths = *fraction.roundedMagnitude(4);
    const std::string cents = std::to_string(100 + hundredths % 100).substr(1);
    return latin(std::to_string(hundredths / 100) + "." + cents) + u'%';
}

QString plainDecimal(const Exact& value)
{
    const Exact tolerance = value.abs() / Exact(2'000'000);
    for (int significant = 1;; ++significant) {
        const Rounded r = rounded(value, significant);
        const Exact written = Exact::decimal(r.negative, r.digits, r.exponent - significant + 1);
        // Seven digits always come within half a millionth.
        if ((written - value).abs() > tolerance && significant < 7)
            continue;
        std::string text = placePoint(r.digits, r.exponent + 1);
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.')
                text.pop_back();
        }
        return (r.negative ? QStringLiteral("-") : QString()) + latin(text);
    }
}

} // namespace eseries
