// A word for a field whose text its panel reads otherwise than it looks.
#include "handlers/readingnote.h"

#include "fields/numbertext.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>

namespace handlers {

namespace {

// Beyond these many zeros a number is written with a power of ten.
constexpr long long kPlainZeros = 24;

// The full-width forms a Chinese input method types, as the ASCII they stand for.
char16_t narrowed(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'\uFF01' && u <= u'\uFF5E' ? char16_t(u - 0xFEE0) : u;
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The number in plain digits: "4700", "0.0033", "-4.7"; with a power of ten far from 1.
QString decimalText(const fields::DecimalNumber& number)
{
    if (number.digits.empty())
        return QStringLiteral("0");
    const std::string& d = number.digits;
    const long long whole = number.exponent;
    const auto size = (long long)d.size();
    std::string text;
    if (whole > size + kPlainZeros || whole < -kPlainZeros) {
        text =
            d.substr(0, 1) + (size > 1 ? "." + d.substr(1) : "") + "e" + std::to_string(whole - 1);
    } else if (whole <= 0) {
        text = "0." + std::string(std::size_t(-whole), '0') + d;
    } else if (whole >= size) {
        text = d + std::string(std::size_t(whole - size), '0');
    } else {
        text = d.substr(0, std::size_t(whole)) + "." + d.substr(std::size_t(whole));
    }
    return (number.negative ? QStringLiteral("-") : QString()) + QString::fromStdString(text);
}

// The number of a text scaled by 10^power, in plain digits.
QString scaledText(QStringView number, int power)
{
    fields::DecimalNumber decimal = fields::leadingDecimal(number);
    if (!decimal.digits.empty())
        decimal.exponent += power;
    return decimalText(decimal);
}

// A letter that stands for a power of ten, with its prefix as written before a unit; a power
// of 0 for a letter that only ever stands for the decimal point ("4R7", "3V3").
struct Multiplier {
    int power;
    QString prefix;
    qsizetype length; // of the letters in the text
};

std::optional<Multiplier> multiplierAt(QStringView text, qsizetype at, QStringView unit)
{
    const auto letter = [&](qsizetype i) { return i < text.size() ? narrowed(text[i]) : u'\0'; };
    const char16_t c = letter(at);
    // "meg", as circuit simulators write mega, before "m" for milli.
    if ((c == u'm' || c == u'M') && (letter(at + 1) == u'e' || letter(at + 1) == u'E') &&
        (letter(at + 2) == u'g' || letter(at + 2) == u'G'))
        return Multiplier{6, QStringLiteral("M"), 3};
    switch (c) {
    case u'k':
    case u'K':
        return Multiplier{3, QStringLiteral("k"), 1};
    case u'M':
        return Multiplier{6, QStringLiteral("M"), 1};
    case u'G':
        return Multiplier{9, QStringLiteral("G"), 1};
    case u'm':
        return Multiplier{-3, QStringLiteral("m"), 1};
    case u'u':
    case u'\u00B5': // micro sign
    case u'\u03BC': // Greek mu
        return Multiplier{-6, QStringLiteral("µ"), 1};
    case u'R':
        return Multiplier{0, {}, 1};
    case u'V':
        if (unit == u"V")
            return Multiplier{0, {}, 1};
        break;
    default:
        break;
    }
    return std::nullopt;
}

// The digits from the position on, blanks passed over as the panel's reading passes them.
struct Digits {
    QString digits;
    qsizetype end;
};

Digits digitsFrom(QStringView text, qsizetype at)
{
    Digits run{{}, at};
    for (qsizetype i = at; i < text.size(); ++i) {
        const char16_t c = narrowed(text[i]);
        if (isBlank(c))
            continue;
        if (!isDigit(c))
            break;
        run.digits += QChar(c);
        run.end = i + 1;
    }
    return run;
}

// The number's own text, narrowed, without blanks: "4", "-4.7", "1e3".
QString numberText(QStringView text, qsizetype end)
{
    QString number;
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t c = narrowed(text[i]);
        if (!isBlank(c))
            number += QChar(c == u'\u3002' ? u'.' : c);
    }
    return number;
}

bool hasPointOrExponent(const QString& number)
{
    return number.contains(u'.') || number.contains(u'e') || number.contains(u'E');
}

// What follows a comma: "2,2" means 2.2, "1,000,000" a million, "1,000" either.
QString commaAdvice(QStringView text, qsizetype comma, const QString& number)
{
    QStringList groups;
    qsizetype end = comma;
    qsizetype at = comma;
    while (at < text.size() && narrowed(text[at]) == u',') {
        const Digits group = digitsFrom(text, at + 1);
        if (group.digits.isEmpty())
            break;
        groups << group.digits;
        end = at = group.end;
        while (at < text.size() && isBlank(narrowed(text[at])))
            ++at;
    }
    if (groups.isEmpty())
        return {};
    const QString typed = text.left(end).toString();
    const bool thousands =
        !hasPointOrExponent(number) &&
        std::all_of(groups.begin(), groups.end(), [](const QString& g) { return g.size() == 3; });
    const bool decimal = !hasPointOrExponent(number) && groups.size() == 1;
    const QString asDecimal = number + u'.' + groups.first();
    const QString asThousands = number + groups.join(QString());
    if (decimal && thousands)
        return QStringLiteral(
                   "逗号不作小数点，也不作千位分隔：%1 若指 %2 请输入 %2，若指 %3 请输入 %3")
            .arg(typed, asDecimal, asThousands);
    if (decimal)
        return QStringLiteral("逗号不作小数点：%1 请输入 %2").arg(typed, asDecimal);
    if (thousands)
        return QStringLiteral("逗号不作千位分隔：%1 请输入 %2").arg(typed, asThousands);
    return QStringLiteral("逗号及其后不计");
}

QString multiplierAdvice(QStringView text, qsizetype at, const QString& number,
                         const Multiplier& multiplier, QStringView unit)
{
    const Digits after = digitsFrom(text, at + multiplier.length);
    // Between digits the letter also marks the point, as parts are printed: 4k7 is 4.7 kΩ.
    if (!after.digits.isEmpty() && !hasPointOrExponent(number)) {
        QString letters;
        for (qsizetype i = at; i < at + multiplier.length; ++i)
            letters += QChar(narrowed(text[i]));
        const QString typed = number + letters + after.digits;
        const QString meant = number + u'.' + after.digits;
        const QString what = multiplier.power == 0 ? QStringLiteral("字母 %1 不计").arg(letters)
                                                   : QStringLiteral("倍率字母不计");
        return QStringLiteral("%1：%2 即 %3 %4%5，请输入 %6")
            .arg(what, typed, meant, multiplier.prefix, unit.toString(),
                 scaledText(meant, multiplier.power));
    }
    // "10R", "3.3V": the letter changes nothing.
    if (multiplier.power == 0)
        return {};
    return QStringLiteral("倍率字母不计：%1 %2%3 请输入 %4")
        .arg(number, multiplier.prefix, unit.toString(), scaledText(number, multiplier.power));
}

} // namespace

QString readingNote(QStringView text, NumberReading read, QStringView unit)
{
    const QString stripped = fields::StripSpaces(text);
    const qsizetype end = fields::leadingNumberEnd(stripped);
    if (end == 0 || end >= stripped.size())
        return {};
    const QString number = numberText(stripped, end);
    QString advice;
    if (narrowed(stripped[end]) == u',')
        advice = commaAdvice(stripped, end, number);
    else if (const std::optional<Multiplier> multiplier = multiplierAt(stripped, end, unit))
        advice = multiplierAdvice(stripped, end, number, *multiplier, unit);
    if (advice.isEmpty())
        return {};
    const FieldNumber reading = read(stripped);
    const QString outcome = reading.refused != fields::NoResult::None
                                ? fields::noResultText(reading.refused)
                                : QStringLiteral("按 %1 计算").arg(decimalText(reading.digits));
    return QStringLiteral("%1（%2）").arg(outcome, advice);
}

} // namespace handlers
