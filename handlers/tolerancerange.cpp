// "容差范围": the worst case of the typed values, exactly, for the field a "?" fills.
#include "handlers/tolerancerange.h"

#include "fields/numbertext.h"
#include "handlers/menu.h"
#include "handlers/nodevoltage.h"
#include "handlers/parallelresistors.h"
#include "handlers/quantitytext.h"
#include "handlers/regulator.h"
#include "handlers/seriesdivider.h"

#include <QStringList>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace handlers {

using eseries::Exact;
using Values = std::vector<Exact>;

namespace {

// What a panel's field is, for the range of one target.
struct Quantity {
    QString name;
    bool resistor = false;
};

// A target of a panel: the fields its solve reads, in the order it reads them, and which of them
// are parts whose tolerance counts; the formula over the values of all fields, by field.
struct Solve {
    int target;
    std::vector<int> inputs;
    std::vector<int> parts;
    Formula formula;
};

// How a panel is read and described.
struct PanelRanges {
    std::vector<Quantity> quantities; // by field
    NumberReading read;
    int parts; // the resistors of the circuit, all of which are named "R" together
    bool regulator = false;
};

Exact perMille(int count)
{
    return Exact::fraction(count, 1000);
}

QString percent(int perMilleCount)
{
    return QString::number(perMilleCount / 10.0) + u'%';
}

QString unitOf(const Quantity& quantity)
{
    return quantity.resistor ? u"Ω"_s : u"V"_s;
}

// One line of the submenu: the conditions it assumes, in short and in words, and the spreads.
struct Condition {
    QString shortly;
    QString inWords;
    std::vector<Spread> spreads;
};

MenuEntry rangeEntry(const PanelRanges& panel, const Solve& solve, const Values& values,
                     const std::vector<Condition>& conditions, const QString& fixed)
{
    const Quantity& target = panel.quantities[solve.target];
    const QString unit = unitOf(target);
    std::vector<Spread> spreads;
    QStringList shortly;
    QStringList inWords;
    for (const Condition& condition : conditions) {
        spreads.insert(spreads.end(), condition.spreads.begin(), condition.spreads.end());
        shortly << condition.shortly;
        inWords << condition.inWords;
    }
    const Range range = rangeOf(solve.formula, values, spreads);
    const QString nominal = quantityText(range.nominal, 4, unit);
    const auto nothing = [](fields::FieldTexts&) {};
    if (range.fault == Range::Unbounded) {
        return {u"%1（%2）：无界，容差内可除以零"_s.arg(target.name, shortly.join(u"，"_s)),
                nothing,
                u"%1时，可遇到除数为零：%2 没有上下限。"_s.arg(inWords.join(u"，"_s), target.name),
                {}};
    }
    const QString between = rangeText(range.low, range.high, 4, unit);
    return {u"%1 %2（%3，标称 %4）"_s.arg(target.name, between, shortly.join(u"，"_s), nominal),
            nothing,
            u"%1%2时，%3 最低 %4，最高 %5；全按所填值为 %6。"_s.arg(
                inWords.join(u"，"_s), fixed, target.name, quantityText(range.low, 4, unit),
                quantityText(range.high, 4, unit), nominal),
            {}};
}

Submenu disabled(const QString& why)
{
    return {u"容差范围（%1）"_s.arg(why), {}};
}

Submenu toleranceRange(const PanelRanges& panel, const Solve& solve,
                       const fields::FieldTexts& fields, const MenuOptions& options)
{
    const Quantity& target = panel.quantities[solve.target];
    // The values the solve reads, the target's left at zero; the adjust current after them.
    Values values(panel.quantities.size() + 1);
    // The values that count as typed, with the field each is of.
    std::vector<std::pair<int, QString>> fixed;
    for (int field : solve.inputs) {
        const Quantity& quantity = panel.quantities[field];
        // Counted before the number is made exact, which for thousands of digits takes longest.
        if (panel.read(fields::StripSpaces(fields.text(field))).digits.digits.size() > kRangeDigits)
            return disabled(u"%1 的有效数字多于 %2 位"_s.arg(quantity.name).arg(kRangeDigits));
        const MenuNumber number = menuNumber(fields, field, panel.read);
        if (number.missing != MenuNumber::None)
            return disabled(missingNumber(number, quantity.name));
        if (quantity.resistor && number.exact.sign() <= 0)
            return disabled(quantity.name + u" 须大于 0"_s);
        values[std::size_t(field)] = number.exact;
        if (std::find(solve.parts.begin(), solve.parts.end(), field) == solve.parts.end())
            fixed.emplace_back(field, quantity.name + u' ' +
                                          quantityText(number.exact, 4, unitOf(quantity)));
    }

    const int tolerance = kTolerancePerMille[options.tolerance];
    Condition parts;
    QStringList names;
    for (int field : solve.parts) {
        const Exact& value = values[std::size_t(field)];
        parts.spreads.push_back({field, value * (Exact(1) - perMille(tolerance)),
                                 value * (Exact(1) + perMille(tolerance))});
        names << panel.quantities[field].name;
    }
    parts.shortly = (int(names.size()) == panel.parts ? u"R"_s : names.join(u"、"_s)) + u" ±"_s +
                    percent(tolerance);
    parts.inWords = u"%1 %2在标称值 ±%3 以内"_s.arg(
        names.join(u"、"_s), names.size() > 1 ? u"各"_s : QString(), percent(tolerance));
    // "，Vin 12.00 V 按所填值", of the fixed values but the one varied.
    const auto fixedWords = [&fixed](int varied) {
        QStringList typed;
        for (const auto& [field, text] : fixed) {
            if (field != varied)
                typed << text;
        }
        return typed.isEmpty() ? QString() : u"，%1 按所填值"_s.arg(typed.join(u"、"_s));
    };

    const Range nominal = rangeOf(solve.formula, values, parts.spreads);
    if (nominal.fault == Range::ZeroDivisor)
        return disabled(fields::noResultText(fields::NoResult::ZeroDivisor));
    if (nominal.fault == Range::Unbounded)
        return disabled(u"容差内可除以零，结果无界"_s);
    if (target.resistor && nominal.low.sign() <= 0)
        return disabled(u"所得 %1 不大于 0"_s.arg(target.name));

    Submenu menu{u"容差范围"_s, {}};
    menu.entries.push_back(rangeEntry(panel, solve, values, {parts}, fixedWords(-1)));
    if (panel.regulator) {
        const int vref = regulator::Vref;
        const Exact& reference = values[vref];
        const Exact down = reference * (Exact(1) - perMille(kReferencePerMille));
        const Exact up = reference * (Exact(1) + perMille(kReferencePerMille));
        const Condition referenceSpread{
            u"Vref ±"_s + percent(kReferencePerMille),
            u"Vref 在 %1 ±%2 以内"_s.arg(quantityText(reference, 4, u"V"),
                                         percent(kReferencePerMille)),
            {{vref, std::min(down, up), std::max(down, up)}}};
        const Condition adjust{
            u"调整端电流 0 … %1 µA"_s.arg(kAdjustMicroamperes),
            u"调整端电流在 0 至 %1 µA 之间（流经 R2，电阻按 Ω 计）"_s.arg(kAdjustMicroamperes),
            {{int(panel.quantities.size()), Exact(), Exact::scaled(kAdjustMicroamperes, -6)}}};
        const QString otherWords = fixedWords(vref);
        menu.entries.push_back(
            rangeEntry(panel, solve, values, {parts, referenceSpread}, otherWords));
        menu.entries.push_back(
            rangeEntry(panel, solve, values, {parts, referenceSpread, adjust}, otherWords));
    }

    // The tolerance of the parts, the same choice as the pair lists'.
    menu.entries.push_back({});
    addToleranceChoice(menu.entries, options);
    return menu;
}

// The series divider: Vout = Vin × R2 ÷ (R1 + R2), by seriesdivider::Quantity.
Ratio dividerFormula(int target, const Values& v)
{
    using namespace seriesdivider;
    switch (target) {
    case Vin:
        return {v[Vout] * (v[R1] + v[R2]), v[R2]};
    case R1:
        return {v[R2] * (v[Vin] - v[Vout]), v[Vout]};
    case R2:
        return {v[Vout] * v[R1], v[Vin] - v[Vout]};
    default:
        return {v[Vin] * v[R2], v[R1] + v[R2]};
    }
}

// Two resistors in parallel, by parallelresistors::Quantity.
Ratio parallelFormula(int target, const Values& v)
{
    using namespace parallelresistors;
    switch (target) {
    case R1:
        return {v[R2] * v[RTotal], v[R2] - v[RTotal]};
    case R2:
        return {v[R1] * v[RTotal], v[R1] - v[RTotal]};
    default:
        return {v[R1] * v[R2], v[R1] + v[R2]};
    }
}

// The node equation (V1 − V3) ÷ R1 + (V2 − V3) ÷ R2 = V3 ÷ R3, each solve's quotient with its
// numerator and denominator multiplied by the resistors it divides by, which are above zero.
Ratio nodeFormula(int target, const Values& v)
{
    using namespace nodevoltage;
    switch (target) {
    case V1:
        return {v[V3] * v[R2] * v[R3] + v[R1] * v[R2] * v[V3] - v[R1] * v[R3] * (v[V2] - v[V3]),
                v[R2] * v[R3]};
    case V2:
        return {v[V3] * v[R1] * v[R3] + v[R2] * v[R1] * v[V3] - v[R2] * v[R3] * (v[V1] - v[V3]),
                v[R1] * v[R3]};
    case V3:
        return {v[V1] * v[R2] * v[R3] + v[V2] * v[R1] * v[R3],
                v[R2] * v[R3] + v[R1] * v[R3] + v[R1] * v[R2]};
    case R1:
        return {(v[V1] - v[V3]) * v[R2] * v[R3], v[V3] * v[R2] - (v[V2] - v[V3]) * v[R3]};
    case R2:
        return {(v[V2] - v[V3]) * v[R1] * v[R3], v[V3] * v[R1] - (v[V1] - v[V3]) * v[R3]};
    default:
        return {v[V3] * v[R1] * v[R2], (v[V2] - v[V3]) * v[R1] + (v[V1] - v[V3]) * v[R2]};
    }
}

// Vout = Vref × (R1 + R2) ÷ R1 + Iadj × R2, by regulator::Quantity, Iadj after them.
constexpr std::size_t kAdjust = regulator::kQuantities;
Ratio regulatorFormula(int target, const Values& v)
{
    using namespace regulator;
    switch (target) {
    case R1:
        return {v[Vref] * v[R2], v[Vout] - v[Vref] - v[kAdjust] * v[R2]};
    case R2:
        return {(v[Vout] - v[Vref]) * v[R1], v[Vref] + v[kAdjust] * v[R1]};
    default:
        return {v[Vref] * (v[R1] + v[R2]) + v[kAdjust] * v[R1] * v[R2], v[R1]};
    }
}

// The fields other than the target, in order.
std::vector<int> othersThan(int target, int count)
{
    std::vector<int> others;
    for (int i = 0; i < count; ++i) {
        if (i != target)
            others.push_back(i);
    }
    return others;
}

std::vector<int> resistorsAmong(const std::vector<int>& fields, const PanelRanges& panel)
{
    std::vector<int> resistors;
    for (int field : fields) {
        if (panel.quantities[std::size_t(field)].resistor)
            resistors.push_back(field);
    }
    return resistors;
}

} // namespace

Range rangeOf(Formula formula, const Values& values, const std::vector<Spread>& spreads)
{
    Range range;
    const Ratio at = formula(values);
    const int sign = at.denominator.sign();
    if (sign == 0) {
        range.fault = Range::ZeroDivisor;
        return range;
    }
    range.nominal = at.numerator / at.denominator;
    range.low = range.high = range.nominal;
    Values corner = values;
    for (unsigned mask = 0; mask < (1u << spreads.size()); ++mask) {
        for (std::size_t i = 0; i < spreads.size(); ++i) {
            const Spread& spread = spreads[i];
            corner[std::size_t(spread.quantity)] = (mask >> i) & 1u ? spread.high : spread.low;
        }
        const Ratio ratio = formula(corner);
        if (ratio.denominator.sign() != sign) {
            range.fault = Range::Unbounded;
            return range;
        }
        const Exact result = ratio.numerator / ratio.denominator;
        range.low = std::min(range.low, result);
        range.high = std::max(range.high, result);
    }
    return range;
}

Submenu dividerToleranceRange(const fields::FieldTexts& fields, const MenuOptions& options,
                              int target)
{
    using namespace seriesdivider;
    const PanelRanges panel{
        {{u"Vin"_s}, {u"R1"_s, true}, {u"R2"_s, true}, {u"Vout"_s}},
        kReading, 2
    };
    const std::vector<int> inputs = othersThan(target, kQuantities);
    return toleranceRange(panel,
                          {target, inputs, resistorsAmong(inputs, panel),
                           [target](const Values& v) { return dividerFormula(target, v); }},
                          fields, options);
}

Submenu parallelToleranceRange(const fields::FieldTexts& fields, const MenuOptions& options,
                               int target)
{
    using namespace parallelresistors;
    const PanelRanges panel{
        {{u"R1"_s, true}, {u"R2"_s, true}, {u"R总"_s, true}},
        kReading, 2
    };
    const std::vector<int> inputs = othersThan(target, kQuantities);
    // The total is what the two give, no part of its own.
    std::vector<int> parts = inputs;
    parts.erase(std::remove(parts.begin(), parts.end(), int(RTotal)), parts.end());
    return toleranceRange(
        panel,
        {target, inputs, parts, [target](const Values& v) { return parallelFormula(target, v); }},
        fields, options);
}

Submenu nodeToleranceRange(const fields::FieldTexts& fields, const MenuOptions& options, int target)
{
    using namespace nodevoltage;
    const PanelRanges panel{
        {{u"V1"_s}, {u"V2"_s}, {u"V3"_s}, {u"R1"_s, true}, {u"R2"_s, true}, {u"R3"_s, true}},
        kReading,
        3
    };
    const std::vector<int> inputs = othersThan(target, kQuantities);
    return toleranceRange(panel,
                          {target, inputs, resistorsAmong(inputs, panel),
                           [target](const Values& v) { return nodeFormula(target, v); }},
                          fields, options);
}

Submenu regulatorToleranceRange(const fields::FieldTexts& fields, const MenuOptions& options,
                                int target)
{
    using namespace regulator;
    const PanelRanges panel{
        {{u"Vref"_s}, {u"R1"_s, true}, {u"R2"_s, true}, {u"Vout"_s}},
        kReading, 2, true
    };
    // As the solve reads: Vref first, then the two others.
    std::vector<int> inputs{Vref};
    for (int field : othersThan(target, kQuantities)) {
        if (field != Vref)
            inputs.push_back(field);
    }
    return toleranceRange(panel,
                          {target, inputs, resistorsAmong(inputs, panel),
                           [target](const Values& v) { return regulatorFormula(target, v); }},
                          fields, options);
}

} // namespace handlers
