// The three-branch node voltage panel's handlers, over the texts of its six fields.
#include "panels/nodevoltage.h"

#include "fields/numbertext.h"

#include <array>
#include <cmath>
#include <optional>

namespace nodevoltage {

using fields::FieldTexts;
using fields::NoResult;

namespace {

// The five quantities read from the fields, as singles widened to doubles; the target's
// own entry is never read.
struct Quantities {
    double V1, V2, V3, R1, R2, R3;
};

// Double arithmetic that notes a zero divisor. Each division is checked where it happens:
// its infinity could vanish in a later step, as x ÷ ∞ = 0, and leave a finite wrong result.
class Checked {
public:
    double Divide(double a, double b)
    {
        if (b == 0)
            m_zeroDivisor = true;
        return a / b;
    }

    // Why the value so far is no result: a zero divisor, an invalid operation such as
    // 0 ÷ 0, ∞ − ∞ or 0 × ∞ (which gives not-a-number), or a value beyond a single.
    NoResult Test(double value) const
    {
        if (m_zeroDivisor || std::isnan(value))
            return NoResult::ZeroDivisor;
        if (std::isinf(fields::ToSingle(value)))
            return NoResult::OutOfRange;
        return NoResult::None;
    }

private:
    bool m_zeroDivisor = false;
};

// A value worked out, or why there is none.
struct Outcome {
    float value = 0;
    NoResult why = NoResult::None;
};

// The sum rounded to a single and read back from its seven-digit text.
double ThroughText(double sum)
{
    return fields::LenientNumber(fields::SingleText(fields::ToSingle(sum)));
}

// V3 = I ÷ G, each sum tested before it passes through text, the quotient once more.
Outcome NodeVoltage(const Quantities& q)
{
    Checked c;
    // 1.
    const double g = (c.Divide(1, q.R2) + c.Divide(1, q.R1)) + c.Divide(1, q.R3);
    if (const NoResult why = c.Test(g); why != NoResult::None)
        return {0, why};
    // 2.
    const double G = ThroughText(g);
    // 3.
    const double i = c.Divide(q.V2, q.R2) + c.Divide(q.V1, q.R1);
    if (const NoResult why = c.Test(i); why != NoResult::None)
        return {0, why};
    // 4.
    const double I = ThroughText(i);
    // 5.
    const double V3 = c.Divide(I, G);
    return {fields::ToSingle(V3), c.Test(V3)};
}

// The other five formulas, in double precision in the grouping shown, the product formed
// before the quotient; tested once at the end.
Outcome Formula(int target, const Quantities& q)
{
    const auto& [V1, V2, V3, R1, R2, R3] = q;
    Checked c;
    double result = 0;
    switch (target) {
    case TV1:
        result = ((c.Divide(V3 * R1, R3) - c.Divide(V2 * R1, R2)) + c.Divide(V3 * R1, R2)) + V3;
        break;
    case TV2:
        result = ((c.Divide(V3 * R2, R3) - c.Divide(V1 * R2, R1)) + c.Divide(V3 * R2, R1)) + V3;
        break;
    case TR1:
        result = c.Divide(V1 - V3, c.Divide(V3, R3) - c.Divide(V2 - V3, R2));
        break;
    case TR2:
        result = c.Divide(V2 - V3, c.Divide(V3, R3) - c.Divide(V1 - V3, R1));
        break;
    default:
        result = c.Divide(V3, c.Divide(V2 - V3, R2) + c.Divide(V1 - V3, R1));
        break;
    }
    return {fields::ToSingle(result), c.Test(result)};
}

} // namespace

bool CheckE(FieldTexts& T, int target)
{
    // 1. All six lose their spaces, the target too, whatever the result.
    for (int i = 0; i < kQuantities; ++i)
        T.StripSpaces(i);
    // 2. and 3.
    for (int i = 0; i < kQuantities; ++i) {
        if (i != target && T.IsEmpty(i))
            return false;
    }
    return true;
}

void Solve(FieldTexts& T, int target)
{
    // 1.
    if (!CheckE(T, target))
        return;
    // 2. The five others, strictly; the first that is refused is told, a number too large
    // for a single apart from text that is no number.
    std::array<float, kQuantities> single{};
    for (int i = 0; i < kQuantities; ++i) {
        if (i == target)
            continue;
        const std::optional<float> value = fields::StrictNumber(T.text(i));
        if (!value) {
            T.ReportNoResult(fields::isOneNumber(T.text(i)) ? NoResult::NumberBeyondRange
                                                            : NoResult::NotANumber,
                             i);
            return;
        }
        single[i] = *value;
    }
    const Quantities q{single[TV1], single[TV2], single[TV3],
                       single[TR1], single[TR2], single[TR3]};
    // 3. and 4.
    const Outcome result = target == TV3 ? NodeVoltage(q) : Formula(target, q);
    if (result.why != NoResult::None) {
        T.ReportNoResult(result.why, target);
        return;
    }
    // 5.
    T.setText(target, fields::FormatResult(result.value));
}

void Enter(FieldTexts& T, int i)
{
    T.FocusAndSelect((i + 1) % kQuantities);
}

} // namespace nodevoltage
