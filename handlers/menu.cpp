// The fields' menus of standard values, built from a panel's field texts.
#include "handlers/menu.h"

#include "eseries/combinations.h"
#include "handlers/quantitytext.h"

#include <algorithm>
#include <cmath>

namespace handlers {

using namespace eseries;

namespace {

// Puts a blank entry, which counts as a separator since it neither chooses nor sets anything,
// before the next group. An empty list is left alone, so a menu never opens with a separator and
// one without groups stays empty, which is what shows it disabled.
void addSeparator(std::vector<MenuEntry>& entries)
{
    if (!entries.empty())
        entries.push_back({});
}

// An entry that writes the text into the field as if typed.
MenuEntry typing(const QString& entry, int field, const QString& text)
{
    // The field index and the text are captured by value, because the handler runs when the entry
    // is chosen, after the locals of the menu's builder are gone.
    return {
        entry, [field, text](fields::FieldTexts& fields) { fields.typeText(field, text); }, {}, {}};
}

// The choice of the series listed, each checked on its own; the last one listed stays so.
void addSeriesChoice(std::vector<MenuEntry>& entries, const MenuOptions& options)
{
    addSeparator(entries);
    for (std::size_t i = 0; i < std::size(kAllSeries); ++i) {
        MenuOptions toggled = options;
        toggled.series ^= 1u << i;
        const bool listed = (options.series >> i) & 1u;
        MenuEntry entry{QStringLiteral("系列 ") + seriesName(kAllSeries[i]), {}, {}, toggled};
        entry.checked = listed;
        entry.oneOfGroup = false;
        entry.enabled = toggled.series != 0;
        entries.push_back(entry);
    }
}

// An option of a group: the options with one choice changed, checked where it is the one held.
MenuEntry option(const QString& text, const MenuOptions& options, const MenuOptions& sets)
{
    MenuEntry entry{text, {}, {}, sets};
    entry.checked = sets == options;
    return entry;
}

// "1 kΩ", "100 kΩ", "1 MΩ".
QString roundOhms(int ohms)
{
    return ohms >= 1000000 ? QStringLiteral("%1 MΩ").arg(ohms / 1000000)
                           : QStringLiteral("%1 kΩ").arg(ohms / 1000);
}

// The query with the size the options choose, where they choose one.
PairQuery sizedQuery(PairQuery query, const MenuOptions& options)
{
    if (options.size <= 0)
        return query;
    if (query.circuit == Circuit::Regulator) {
        // R1 = Vref / I.
        const Exact r1 =
            query.source * Exact(1000) / Exact(kPairCurrentMilliamperes[options.size - 1]);
        query.scaleSquared = r1 * r1;
        query.size = PairSize::UpperResistor;
    } else {
        const Exact total(kPairTotalOhms[options.size - 1]);
        query.scaleSquared = total * total;
        query.size = PairSize::Total;
    }
    return query;
}

// The choice of size, as one of a group: by the resistors filled in, or one of the sizes.
void addSizeChoice(std::vector<MenuEntry>& entries, Circuit circuit, const MenuOptions& options)
{
    addSeparator(entries);
    const auto sized = [&](int size) {
        MenuOptions sets = options;
        sets.size = size;
        return sets;
    };
    // The parallel total's own search is sized by the total alone.
    entries.push_back(option(circuit == Circuit::Parallel ? QStringLiteral("按 R总")
                                                          : QStringLiteral("按已填电阻"),
                             options, sized(0)));
    for (int i = 0; i < int(std::size(kPairTotalOhms)); ++i) {
        const QString text =
            circuit == Circuit::Regulator
                ? QStringLiteral("R1 电流 约 %1 mA").arg(kPairCurrentMilliamperes[i])
                : QStringLiteral("R1 + R2 约 ") + roundOhms(kPairTotalOhms[i]);
        entries.push_back(option(text, options, sized(i + 1)));
    }
}

Exact toleranceOf(const MenuOptions& options)
{
    // An exact fraction, so the ranges carry no binary rounding: index 2 gives 10/1000, that is 1
    // %. The index is not checked here and must lie within kTolerancePerMille.
    return Exact::fraction(kTolerancePerMille[options.tolerance], 1000);
}

// "0.1%", "1%".
QString toleranceText(int index)
{
    const int perMille = kTolerancePerMille[index];
    // Whole percents drop the decimal: 50 gives "5%", while 5 splits into 0 and 5 for "0.5%".
    return (perMille % 10 == 0 ? QString::number(perMille / 10)
                               : QStringLiteral("%1.%2").arg(perMille / 10).arg(perMille % 10)) +
           u'%';
}

// The unit of a query's result: a resistance in parallel, a voltage for the divider and the
// regulator.
QString unitOf(Circuit circuit)
{
    return circuit == Circuit::Parallel ? QStringLiteral("Ω") : QStringLiteral("V");
}

// A number of this many limbs or fewer is worked with at once: its bounds would only cost more.
constexpr std::size_t kShortLimbs = 6;

bool isShort(const Exact& value)
{
    return value.numerator().backend().size() + value.denominator().backend().size() <= kShortLimbs;
}

// The source's square, for the powers, which show three digits: from two short bounds of the
// source, and only where a power lies too near a rounding for them from the source's own digits,
// of which a field may hold thousands, squared once for the whole list.
class SourceSquare {
public:
    explicit SourceSquare(const Exact& source)
        : m_source(source)
        , m_short(isShort(source))
    {
    }

    // quantityText(source² × factor, 3, "W") for a positive source and factor: a power rises with
    // the source, so where both bounds' powers round alike, so does the source's own.
    QString power(const Exact& factor)
    {
        if (m_short)
            return quantityText(exact() * factor, 3, u"W");
        bounds();
        QString text = quantityText(*m_low * factor, 3, u"W");
        if (text == quantityText(*m_high * factor, 3, u"W"))
            return text;
        return quantityText(exact() * factor, 3, u"W");
    }

    // source² × factor > limit, from the bounds where they tell.
    bool exceeds(const Exact& factor, const Exact& limit)
    {
        if (!m_short) {
            bounds();
            if (*m_low * factor > limit)
                return true;
            if (!(*m_high * factor > limit))
                return false;
        }
        return exact() * factor > limit;
    }

private:
    const Exact& exact()
    {
        if (!m_exact)
            m_exact = m_source * m_source;
        return *m_exact;
    }
    void bounds()
    {
        if (m_low)
            return;
        const auto [low, high] = m_source.bounds();
        m_low = low * low;
        m_high = high * high;
    }

    const Exact& m_source;
    bool m_short = false;
    std::optional<Exact> m_low, m_high, m_exact;
};

// A typical current out of a 1117's or a 1084's adjust pin, which flows through R2 besides R1's.
constexpr int kAdjustMicroamperes = 60;
// The least load each keeps in regulation over temperature; R1's current is the load the divider
// gives when nothing else draws.
struct MinimumLoad {
    const char16_t* regulator;
    int milliamperes;
};
constexpr MinimumLoad kMinimumLoads[] = {
    {u"1117", 5 },
    {u"1084", 10}
};
// The power a small resistor (0603, 0805, a quarter-watt part) takes.
constexpr int kPowerDenominator = 4; // 1 / 4 W

// The regulator's output with the adjust pin's current and its deviation from the target, as
// written: where Vref or the target is long, from their short bounds wherever both ends write
// alike (the output and its deviation rise with Vref, the deviation falls as the target rises),
// since a sum or quotient of two long numbers costs far more than the whole list.
class AdjustedOutput {
public:
    explicit AdjustedOutput(const PairQuery& query)
        : m_query(query)
    {
        if (query.circuit != Circuit::Regulator || (isShort(query.source) && isShort(query.target)))
            return;
        const auto [vrefLow, vrefHigh] = query.source.bounds();
        const auto [targetLow, targetHigh] = query.target.bounds();
        m_low = {vrefLow, targetHigh};
        m_high = {vrefHigh, targetLow};
    }

    struct Texts {
        QString output, deviation;
        friend bool operator==(const Texts&, const Texts&) = default;
    };
    Texts texts(const Answer& answer) const
    {
        const Exact r1 = answer.r1.exact();
        const Exact r2 = answer.r2.exact();
        const Exact ratio = (r1 + r2) / r1;
        const Exact drop = Exact::scaled(kAdjustMicroamperes, -6) * r2;
        const auto written = [&](const Exact& vref, const Exact& target) {
            const Exact output = vref * ratio + drop;
            return Texts{quantityText(output, 4, u"V"), percentText(output / target - Exact(1))};
        };
        if (m_low) {
            const Texts low = written(m_low->first, m_low->second);
            if (low == written(m_high->first, m_high->second))
                return low;
        }
        return written(m_query.source, m_query.target);
    }

private:
    const PairQuery& m_query;
    std::optional<std::pair<Exact, Exact>> m_low, m_high; // Vref's and the target's bounds
};

// What a pair's row, description and the hint after choosing it tell besides its result.
struct PairFacts {
    QString result, deviation;      // "3.235 V", "−1.96%": what the pair gives, written once
    QString powers;                 // "R1 260 µW，R2 476 µW"; empty in parallel
    QString overPower;              // "R1、R2": the resistors above a quarter watt
    AdjustedOutput::Texts adjusted; // the regulator's output with the adjust pin's current
    QStringList lightLoad; // "1117 5 mA": each regulator R1's current is too light a load for
};

PairFacts pairFacts(const PairQuery& query, SourceSquare& sourceSquared,
                    const AdjustedOutput& adjusted, const Answer& answer)
{
    PairFacts facts;
    facts.result = quantityText(answer.result, 4, unitOf(query.circuit));
    facts.deviation = percentText(answer.deviation);
    if (query.circuit == Circuit::Parallel)
        return facts;
    const Exact r1 = answer.r1.exact();
    const Exact r2 = answer.r2.exact();
    // I² × R as the source's square times (I / source)² × R.
    const Exact perSource =
        query.circuit == Circuit::Regulator ? Exact(1) / r1 : Exact(1) / (r1 + r2);
    const Exact squared = perSource * perSource;
    const Exact quarter = Exact::fraction(1, kPowerDenominator);
    facts.powers = QStringLiteral("R1 %1，R2 %2")
                       .arg(sourceSquared.power(squared * r1), sourceSquared.power(squared * r2));
    QStringList over;
    if (sourceSquared.exceeds(squared * r1, quarter))
        over << QStringLiteral("R1");
    if (sourceSquared.exceeds(squared * r2, quarter))
        over << QStringLiteral("R2");
    facts.overPower = over.join(u'、');
    if (query.circuit == Circuit::Regulator) {
        facts.adjusted = adjusted.texts(answer);
        for (const MinimumLoad& load : kMinimumLoads) {
            if (answer.current < Exact::fraction(load.milliamperes, 1000))
                facts.lightLoad << QStringLiteral("%1 %2 mA")
                                       .arg(QString::fromUtf16(load.regulator))
                                       .arg(load.milliamperes);
        }
    }
    return facts;
}

QString adjustText(const PairFacts& facts)
{
    return QStringLiteral("Iadj %1 µA: %2 (%3)")
        .arg(kAdjustMicroamperes)
        .arg(facts.adjusted.output, facts.adjusted.deviation);
}

QString lightLoadText(const PairFacts& facts)
{
    return QStringLiteral("低于最小负载：") + facts.lightLoad.join(u'、');
}

QString overPowerText(const PairFacts& facts)
{
    return facts.overPower + QStringLiteral(" 功耗超过 0.25 W");
}

QString pairEntry(const PairQuery& query, Series series, const Answer& answer,
                  const MenuOptions& options, const PairFacts& facts)
{
    const QString unit = unitOf(query.circuit);
    QString text = QStringLiteral("%1  R1 = %2  R2 = %3  →  %4 (%5)  %6: %7")
                       .arg(seriesName(series), answer.r1.text(), answer.r2.text(), facts.result,
                            facts.deviation, toleranceText(options.tolerance),
                            rangeText(answer.low, answer.high, 4, unit));
    if (query.circuit != Circuit::Parallel)
        text += QStringLiteral("  电流 ") + quantityText(answer.current, 3, u"A");
    if (query.circuit == Circuit::Regulator)
        text += QStringLiteral("  ") + adjustText(facts);
    if (!facts.lightLoad.isEmpty())
        text += QStringLiteral("  ") + lightLoadText(facts);
    if (!facts.overPower.isEmpty())
        text += QStringLiteral("  ") + overPowerText(facts);
    return text;
}

// What an engineer checks next about a pair: for the divider its output impedance, the least
// load that keeps the output within 1 %, and the power in each resistor; for the regulator the
// current through R1 against the regulators' least loads, the output with the adjust pin's
// current and the power in each; in parallel the share of the current in each.
QString pairDescription(const PairQuery& query, const Answer& answer, const PairFacts& facts)
{
    const Exact r1 = answer.r1.exact();
    const Exact r2 = answer.r2.exact();
    QString powers = QStringLiteral("功耗：") + facts.powers;
    if (!facts.overPower.isEmpty())
        powers += QStringLiteral("（%1）").arg(overPowerText(facts));
    switch (query.circuit) {
    case Circuit::SeriesDivider: {
        // Loaded by RL, the output is the open one times RL / (Rout + RL): within 1 % from
        // RL = 99 × Rout on.
        const Exact output = r1 * r2 / (r1 + r2);
        return QStringLiteral("输出阻抗 R1∥R2：%1\n负载不小于 %2 时，输出的误差在 1% 以内\n%3")
            .arg(quantityText(output, 4, u"Ω"), quantityText(output * Exact(99), 4, u"Ω"), powers);
    }
    case Circuit::Regulator: {
        QString current = QStringLiteral("R1 电流：") + quantityText(answer.current, 3, u"A");
        if (!facts.lightLoad.isEmpty())
            current += QStringLiteral("，%1（轻载时不能稳压）").arg(lightLoadText(facts));
        return QStringLiteral("%1\n计调整端电流 %2 µA：Vout %3 (%4)\n%5")
            .arg(current)
            .arg(kAdjustMicroamperes)
            .arg(facts.adjusted.output, facts.adjusted.deviation, powers);
    }
    case Circuit::Parallel:
        return QStringLiteral("电流分配：R1 %1，R2 %2")
            .arg(shareText(r2 / (r1 + r2)), shareText(r1 / (r1 + r2)));
    }
    return {};
}

// Beside the target once a pair is chosen, since its field keeps what was typed: what the pair
// gives, and what the row warns of.
QString pairHint(const PairQuery& query, const Answer& answer, const PairFacts& facts)
{
    QStringList lines{QStringLiteral("R1 = %1，R2 = %2：%3 %4 (%5)")
                          .arg(answer.r1.text(), answer.r2.text(),
                               query.circuit == Circuit::Parallel ? QStringLiteral("R总")
                                                                  : QStringLiteral("Vout"),
                               facts.result, facts.deviation)};
    if (query.circuit == Circuit::Regulator)
        lines << adjustText(facts);
    if (!facts.lightLoad.isEmpty())
        lines << lightLoadText(facts);
    if (!facts.overPower.isEmpty())
        lines << overPowerText(facts);
    return lines.join(u'\n');
}

QString combinationEntry(Series series, const Combination& c)
{
    return QStringLiteral("%1  %2 %3 %4 = %5 (%6)")
        .arg(seriesName(series), c.main.text(),
             c.connection == Connection::Series ? QStringLiteral("+") : QStringLiteral("∥"),
             c.trim.text(), quantityText(c.value, 4, u"Ω"), percentText(c.deviation));
}

// The title of a resistor's own menu, disabled, when its field has no number to offer it for.
std::optional<QString> resistorMissing(const QString& title, const MenuNumber& number)
{
    QString reason;
    switch (number.missing) {
    case MenuNumber::Empty:
        reason = QStringLiteral("请先填入阻值");
        break;
    case MenuNumber::Refused:
        reason = fields::noResultText(number.refused);
        break;
    case MenuNumber::OutOfRange:
        reason = QStringLiteral("阻值超出范围");
        break;
    case MenuNumber::None:
        // menuNumber lets zero and negative numbers through as present, so they are turned away
        // here.
        if (number.exact.sign() <= 0)
            reason = QStringLiteral("阻值须大于 0");
        break;
    }
    // No reason means the number is present and above zero; nearestValues relies on this when it
    // divides by it.
    if (reason.isEmpty())
        return std::nullopt;
    return QStringLiteral("%1（%2）").arg(title, reason);
}

} // namespace

std::vector<Series> listedSeries(const MenuOptions& options)
{
    std::vector<Series> listed;
    for (std::size_t i = 0; i < std::size(kAllSeries); ++i) {
        if ((options.series >> i) & 1u)
            listed.push_back(kAllSeries[i]);
    }
    return listed;
}

Exact exactOf(const fields::DecimalNumber& number)
{
    // A zero keeps whatever exponent its text gives ("0e71000000272"), which need not fit an int.
    if (number.digits.empty())
        return Exact(std::int64_t(0));
    // The digits stand after the point in DecimalNumber but are a whole number here, so their
    // count comes off the exponent: "12.5" is 0.125 × 10^2 and becomes 125 × 10^-1.
    return Exact::decimal(number.negative, number.digits,
                          int(number.exponent - (long long)number.digits.size()));
}

MenuNumber menuNumber(const fields::FieldTexts& fields, int field, NumberReading read)
{
    MenuNumber number;
    // Only this copy loses its spaces; building a menu leaves the field as it is. A field of
    // nothing but spaces therefore counts as empty and never reaches the reader.
    const QString text = fields::StripSpaces(fields.text(field));
    if (text.isEmpty()) {
        number.missing = MenuNumber::Empty;
        return number;
    }
    const FieldNumber reading = read(text);
    if (reading.refused != fields::NoResult::None) {
        number.missing = MenuNumber::Refused;
        number.refused = reading.refused;
        return number;
    }
    // Zero is no number out of range; a number whose double is zero, far below a single, is.
    const bool zero = reading.digits.digits.empty();
    // The rounded double serves only for this range test, which has to come before exactOf; the
    // number handed on is built from the digits as written.
    if (!zero && !isInSingleRange(std::abs(reading.value))) {
        number.missing = MenuNumber::OutOfRange;
        return number;
    }
    number.exact = exactOf(reading.digits);
    return number;
}

QString missingNumber(const MenuNumber& number, const QString& name)
{
    // Gives an empty text when nothing is missing, so callers test the number first. A number that
    // is present but not positive is also theirs to report.
    switch (number.missing) {
    case MenuNumber::Empty:
        return QStringLiteral("请先填入 ") + name;
    case MenuNumber::Refused:
        return name + u' ' + fields::noResultText(number.refused);
    case MenuNumber::OutOfRange:
        return name + QStringLiteral(" 超出范围");
    case MenuNumber::None:
        break;
    }
    return {};
}

Exact resistorScaleSquared(const fields::FieldTexts& fields, int r1Field, int r2Field,
                           NumberReading read, double fallback)
{
    // A zero or negative resistance is treated like an unfilled field, which keeps the scale above
    // zero whenever a field supplies it.
    const auto positive = [&](int field) -> std::optional<Exact> {
        const MenuNumber number = menuNumber(fields, field, read);
        if (number.missing != MenuNumber::None || number.exact.sign() <= 0)
            return std::nullopt;
        return number.exact;
    };
    const std::optional<Exact> r1 = positive(r1Field);
    const std::optional<Exact> r2 = positive(r2Field);
    // 220 and 330 give 72600; 220 alone gives 48400.
    if (r1 && r2)
        return *r1 * *r2;
    if (r1 || r2)
        return r1 ? *r1 * *r1 : *r2 * *r2;
    // The conversion drops any fraction, so the fallback has to be a whole number above zero.
    const Exact scale{std::int64_t(fallback)};
    return scale * scale;
}

Submenu nearestValues(const fields::FieldTexts& fields, int field, NumberReading read,
                      const MenuOptions& options)
{
    const QString title = QStringLiteral("标准阻值");
    const MenuNumber number = menuNumber(fields, field, read);
    if (const std::optional<QString> missing = resistorMissing(title, number))
        return {*missing, {}};

    Submenu menu{title, {}};
    for (Series series : listedSeries(options)) {
        const Neighbours next = neighbours(number.exact, series);
        addSeparator(menu.entries);
        if (next.exact) {
            menu.entries.push_back(typing(
                QStringLiteral("%1  %2 (标准值)").arg(seriesName(series), next.exact->text()),
                field, next.exact->text()));
        }
        for (const std::optional<StandardValue>& standard : {next.below, next.above}) {
            if (!standard)
                continue;
            const Exact deviation = standard->exact() / number.exact - Exact(1);
            menu.entries.push_back(
                typing(QStringLiteral("%1  %2 (%3)")
                           .arg(seriesName(series), standard->text(), percentText(deviation)),
                       field, standard->text()));
        }
    }
    addSeriesChoice(menu.entries, options);
    return menu;
}

Submenu combinations(const fields::FieldTexts& fields, int field, NumberReading read,
                     const MenuOptions& options)
{
    const QString title = QStringLiteral("两只组合");
    const MenuNumber number = menuNumber(fields, field, read);
    if (const std::optional<QString> missing = resistorMissing(title, number))
        return {*missing, {}};

    const Exact tolerance = toleranceOf(options);
    Submenu menu{title, {}};
    for (Series series : listedSeries(options)) {
        bool first = true;
        for (Connection connection : {Connection::Series, Connection::Parallel}) {
            const std::optional<Combination> best =
                bestCombination(number.exact, series, connection, tolerance);
            if (!best)
                continue;
            if (first)
                addSeparator(menu.entries);
            first = false;
            menu.entries.push_back(
                typing(combinationEntry(series, *best), field, plainDecimal(best->value)));
        }
    }
    if (menu.entries.empty()) {
        // Mostly each listed series has a single value within the tolerance; else no two parts of
        // the others come nearer than their single ones.
        // A single value v lies within it where v / (1 + tolerance) ≤ x ≤ v / (1 − tolerance),
        // which compares the field's number, of thousands of digits maybe, with short ones.
        const Exact& x = number.exact;
        const auto singleWithin = [&](Series series) {
            const Neighbours next = neighbours(x, series);
            return next.exact ||
                   (next.below && x <= next.below->exact() / (Exact(1) - tolerance)) ||
                   (next.above && next.above->exact() / (Exact(1) + tolerance) <= x);
        };
        const std::vector<Series> listed = listedSeries(options);
        const bool near = std::all_of(listed.begin(), listed.end(), singleWithin);
        menu.title +=
            near
                ? QStringLiteral("（单只标准值已在 %1 以内）").arg(toleranceText(options.tolerance))
                : QStringLiteral("（两只组合不比单只更接近）");
    } else {
        addSeriesChoice(menu.entries, options);
    }
    return menu;
}

Submenu standardPairs(const PairQuery& asked, const MenuOptions& options, int r1Field, int r2Field,
                      int targetField)
{
    Submenu menu{QStringLiteral("标准阻值组合"), {}};
    const PairQuery query = sizedQuery(asked, options);
    SourceSquare sourceSquared(query.source);
    const AdjustedOutput adjusted(query);
    const std::vector<Series> listed = listedSeries(options);
    const std::vector<std::vector<Answer>> ofEach =
        bestAnswersOfEach(query, listed, kPairsPerSeries, toleranceOf(options));
    for (std::size_t s = 0; s < listed.size(); ++s) {
        const Series series = listed[s];
        const std::vector<Answer>& answers = ofEach[s];
        if (!answers.empty())
            addSeparator(menu.entries);
        for (const Answer& answer : answers) {
            const PairFacts facts = pairFacts(query, sourceSquared, adjusted, answer);
            menu.entries.push_back(
                {pairEntry(query, series, answer, options, facts),
                 [r1Field, r2Field, targetField, r1 = answer.r1.text(), r2 = answer.r2.text(),
                  hint = pairHint(query, answer, facts)](fields::FieldTexts& fields) {
                     fields.typeText(r1Field, r1);
                     fields.typeText(r2Field, r2);
                     fields.tellResult(targetField, hint);
                 },
                 pairDescription(query, answer, facts),
                 {}});
        }
    }
    // The tolerance of the parts the ranges assume, then the size and the series, last, each as a
    // list of which one is chosen.
    if (menu.entries.empty())
        return menu;
    addSeparator(menu.entries);
    addToleranceChoice(menu.entries, options);
    addSizeChoice(menu.entries, query.circuit, options);
    addSeriesChoice(menu.entries, options);
    return menu;
}

void addToleranceChoice(std::vector<MenuEntry>& entries, const MenuOptions& options)
{
    for (int i = 0; i < int(std::size(kTolerancePerMille)); ++i) {
        MenuOptions sets = options;
        sets.tolerance = i;
        entries.push_back(option(QStringLiteral("容差 ") + toleranceText(i), options, sets));
    }
}

Submenu noStandardPairs(const QString& needed)
{
    // Having no entries is what disables the submenu; the title carries the reason.
    return {QStringLiteral("标准阻值组合（%1）").arg(needed), {}};
}

} // namespace handlers
