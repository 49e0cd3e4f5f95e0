// Values as a person writes them in the menus.
#include "handlers/quantitytext.h"

#include <cstdint>
#include <optional>
#include <string>

namespace handlers {

using eseries::Exact;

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
    const Exact::Leading leading = value.leadingDigits(significant);
    int exponent = leading.exponent;
    std::string digits = std::to_string(leading.digits);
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

// How a value is written: in plain digits, or with the prefix of 10^(3 × thousands), or, beyond
// the prefixes, with a power of ten.
struct Form {
    bool plain = false;
    int thousands = 0;
};

bool hasPrefix(int thousands)
{
    return kNoPrefix + thousands >= 0 && kNoPrefix + thousands < int(std::size(kPrefixes));
}

// The rounded value in the form, with a space and the prefix, where its digits fit it: plain
// digits none of which is a zero that pads them out, or one to three before the point.
std::optional<QString> inForm(const Rounded& r, const Form& form)
{
    const int size = int(r.digits.size());
    if (form.plain)
        return r.exponent < size ? std::optional(latin(placePoint(r.digits, r.exponent + 1)) + u' ')
                                 : std::nullopt;
    if (!hasPrefix(form.thousands))
        return withPowerOfTen(r) + u' ';
    const int whole = r.exponent - 3 * form.thousands + 1;
    if (whole < 1 || whole > 3 || whole > size)
        return std::nullopt;
    return latin(placePoint(r.digits, whole)) + u' ' +
           QString::fromUtf16(kPrefixes[kNoPrefix + form.thousands]);
}

// Plain digits where they fit and are no longer than with the prefix, else the prefix.
Form formOf(const Rounded& r)
{
    const Form prefixed{false, (r.exponent >= 0 ? r.exponent : r.exponent - 2) / 3};
    const std::optional<QString> plain = inForm(r, {true, 0});
    if (hasPrefix(prefixed.thousands) && plain && plain->size() <= inForm(r, prefixed)->size())
        return {true, 0};
    return prefixed;
}

} // namespace

QString quantityText(const Exact& value, int digits, QStringView unit)
{
    const Rounded r = rounded(value, digits);
    return signOf(r) + *inForm(r, formOf(r)) + unit.toString();
}

QString rangeText(const Exact& low, const Exact& high, int digits, QStringView unit)
{
    const Rounded from = rounded(low, digits);
    const Rounded to = rounded(high, digits);
    const Form form = formOf(from);
    if (const std::optional<QString> shared = inForm(to, form)) {
        QString first = *inForm(from, form);
        first.chop(first.size() - first.indexOf(u' '));
        return signOf(from) + first + QStringLiteral(" … ") + signOf(to) + *shared +
               unit.toString();
    }
    return quantityText(low, digits, unit) + QStringLiteral(" … ") +
           quantityText(high, digits, unit);
}

namespace {

// Hundredths of a percent as "12.34%".
QString hundredthsText(std::uint64_t hundredths)
{
    const std::string cents = std::to_string(100 + hundredths % 100).substr(1);
    return latin(std::to_string(hundredths / 100) + "." + cents) + u'%';
}

// The percentage with four significant digits and a power of ten: "9.901e9%".
QString percentWithPowerOfTen(const Exact& fraction)
{
    return withPowerOfTen(rounded(fraction * Exact(100), 4)) + u'%';
}

// The form changes where the hundredths as written would reach 10 000 %: at 9 999.995 % and on.
constexpr std::uint64_t kPlainHundredths = 1'000'000;

// A percentage that rounds to no hundredth but is not zero, by its first two significant digits:
// "0.0025%", down to millionths of a percent, then with a power of ten: "2.5e-9%".
QString tinyPercentText(const Exact& fraction)
{
    constexpr int kPlainExponent = -6;
    const Rounded r = rounded(fraction.abs() * Exact(100), 2);
    if (r.exponent < kPlainExponent)
        return withPowerOfTen(r) + u'%';
    return latin(placePoint(r.digits, r.exponent + 1)) + u'%';
}

} // namespace

QString percentText(const Exact& fraction)
{
    const QString sign = fraction.sign() < 0 ? QString(kMinus) : QStringLiteral("+");
    const std::optional<std::uint64_t> hundredths = fraction.roundedMagnitude(4);
    if (!hundredths || *hundredths >= kPlainHundredths)
        return sign + percentWithPowerOfTen(fraction);
    if (fraction.sign() == 0)
        return hundredthsText(0);
    if (*hundredths == 0)
        return sign + tinyPercentText(fraction);
    return sign + hundredthsText(*hundredths);
}

QString shareText(const Exact& fraction)
{
    const std::optional<std::uint64_t> hundredths = fraction.roundedMagnitude(4);
    if (!hundredths || *hundredths >= kPlainHundredths)
        return percentWithPowerOfTen(fraction.abs());
    if (*hundredths == 0 && fraction.sign() != 0)
        return tinyPercentText(fraction);
    return hundredthsText(*hundredths);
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

} // namespace handlers
