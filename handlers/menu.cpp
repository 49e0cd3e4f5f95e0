// The fields' menus of standard values, built from a panel's field texts.
#include "handlers/menu.h"

#include "fields/numbertext.h"

#include <cfloat>
#include <cmath>

namespace handlers {

using namespace eseries;

namespace {

constexpr char16_t kMinus = u'\u2212';

QString valueEntry(Series series, const StandardValue& value, double field)
{
    return QStringLiteral("%1  %2 (%3)")
        .arg(seriesName(series), value.text(), percentText(value.value() / field - 1));
}

void addSeparator(std::vector<MenuEntry>& entries)
{
    if (!entries.empty())
        entries.push_back({});
}

Handler typeInto(int field, const QString& text)
{
    return [field, text](fields::FieldTexts& fields) { fields.typeText(field, text); };
}

QString unitOf(Circuit circuit)
{
    return circuit == Circuit::Parallel ? QStringLiteral("Ω") : QStringLiteral("V");
}

// The current in A, mA, µA or nA, whichever gives it one to three digits before the point.
QString currentText(double amperes)
{
    static const char16_t* const kUnits[] = {u"A", u"mA", u"µA", u"nA"};
    int unit = 0;
    while (unit < 3 && std::abs(amperes) < 1) {
        amperes *= 1000;
        ++unit;
    }
    return significantText(amperes, 3) + u' ' + QString::fromUtf16(kUnits[unit]);
}

QString pairEntry(Circuit circuit, Series series, const Pair& pair)
{
    const QString unit = unitOf(circuit);
    QString text = QStringLiteral("%1  R1 = %2  R2 = %3  →  %4 %5 (%6)  1%: %7 … %8 %5")
                       .arg(seriesName(series), pair.r1.text(), pair.r2.text(),
                            significantText(pair.result), unit, percentText(pair.deviation),
                            significantText(pair.low), significantText(pair.high));
    if (circuit != Circuit::Parallel)
        text += QStringLiteral("  电流 ") + currentText(pair.current);
    return text;
}

} // namespace

std::optional<double> fieldNumber(const fields::FieldTexts& fields, int field)
{
    const QString text = fields::StripSpaces(fields.text(field));
    if (text.isEmpty())
        return std::nullopt;
    const double value = fields::LenientNumber(text);
    if (!(std::abs(value) <= double(FLT_MAX)))
        return std::nullopt;
    return value;
}

QString missingNumber(const fields::FieldTexts& fields, int field, const QString& name)
{
    if (fields::StripSpaces(fields.text(field)).isEmpty())
        return QStringLiteral("请先填入 ") + name;
    return name + QStringLiteral(" 超出范围");
}

double resistorScale(const fields::FieldTexts& fields, int r1Field, int r2Field, double fallback)
{
    const auto positive = [&](int field) {
        const std::optional<double> value = fieldNumber(fields, field);
        return value && isInSingleRange(*value) ? value : std::nullopt;
    };
    const std::optional<double> r1 = positive(r1Field);
    const std::optional<double> r2 = positive(r2Field);
    if (r1 && r2)
        return std::sqrt(*r1) * std::sqrt(*r2);
    return r1 ? *r1 : r2 ? *r2 : fallback;
}

Submenu nearestValues(const fields::FieldTexts& fields, int field)
{
    const QString title = QStringLiteral("标准阻值");
    const QString text = fields::StripSpaces(fields.text(field));
    if (text.isEmpty())
        return {title + QStringLiteral("（请先填入阻值）"), {}};
    const double value = fields::LenientNumber(text);
    if (std::isnan(value) || value <= 0)
        return {title + QStringLiteral("（阻值须大于 0）"), {}};
    if (!isInSingleRange(value))
        return {title + QStringLiteral("（阻值超出范围）"), {}};

    Submenu menu{title, {}};
    for (Series series : kAllSeries) {
        const Neighbours next = neighbours(value, series);
        addSeparator(menu.entries);
        if (next.exact) {
            menu.entries.push_back(
                {QStringLiteral("%1  %2 (标准值)").arg(seriesName(series), next.exact->text()),
                 typeInto(field, next.exact->text())});
        }
        for (const std::optional<StandardValue>& standard : {next.below, next.above}) {
            if (standard)
                menu.entries.push_back(
                    {valueEntry(series, *standard, value), typeInto(field, standard->text())});
        }
    }
    return menu;
}

Submenu standardPairs(const PairSearch& search, int r1Field, int r2Field, Handler solveTarget)
{
    Submenu menu{QStringLiteral("标准阻值组合"), {}};
    for (Series series : kAllSeries) {
        const std::vector<Pair> pairs = bestPairs(search, series, kPairsPerSeries);
        if (!pairs.empty())
            addSeparator(menu.entries);
        for (const Pair& pair : pairs) {
            menu.entries.push_back({pairEntry(search.circuit, series, pair),
                                    [r1Field, r2Field, r1 = pair.r1.text(), r2 = pair.r2.text(),
                                     solveTarget](fields::FieldTexts& fields) {
                                        fields.typeText(r1Field, r1);
                                        fields.typeText(r2Field, r2);
                                        solveTarget(fields);
                                    }});
        }
    }
    return menu;
}

Submenu noStandardPairs(const QString& needed)
{
    return {QStringLiteral("标准阻值组合（%1）").arg(needed), {}};
}

QString percentText(double fraction)
{
    const double percent = fraction * 100;
    const QString digits = QString::number(std::abs(percent), 'f', 2) + u'%';
    if (percent < 0)
        return kMinus + digits;
    return (percent > 0 ? QStringLiteral("+") : QString()) + digits;
}

QString significantText(double value, int digits)
{
    if (value == 0 || !std::isfinite(value))
        return QString::number(value);
    const int magnitude = int(std::floor(std::log10(std::abs(value))));
    const int decimals = std::max(0, digits - 1 - magnitude);
    QString text = QString::number(value, 'f', decimals);
    // Rounding up may add a digit: 9.9996 to four digits is "10.000"; one decimal less then.
    if (decimals > 0 && std::abs(text.toDouble()) >= std::pow(10.0, magnitude + 1))
        text = QString::number(value, 'f', decimals - 1);
    return text;
}

} // namespace handlers
