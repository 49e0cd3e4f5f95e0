// The three-branch node voltage panel's handlers, over the texts of its six fields.
#include "handlers/nodevoltage.h"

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
    double v1, v2, v3, r1, r2, r3;
};

// Double arithmetic that notes a zero divisor. Each division is checked where it happens:
// its infinity could vanish in a later step, as x ÷ ∞ = 0, and leave a finite wrong result.
class Checked {
public:
    double divide(double a, double b)
    {
        if (b == 0)
            m_zeroDivisor = true;
        return a / b;
    }

    // Why the value so far is no result: a zero divisor, an invalid operation such as
    // 0 ÷ 0, ∞ − ∞ or 0 × ∞ (which gives not-a-number), or a value beyond a single.
    NoResult test(double value) const
    {
        if (m_zeroDivisor || std::isnan(value))
            return NoResult::ZeroDivisor;
        if (std::isinf(fields::toSingle(value)))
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
double throughText(double sum)
{
    return fields::LenientNumber(fields::SingleText(fields::toSingle(sum)));
}

// V3 = I ÷ G: the sum of the conductances G and the sum of the currents I are each tested
// before they pass through text, the quotient once more.
Outcome nodeVoltage(const Quantities& q)
{
    Checked c;
    const double conductanceSum = (c.divide(1, q.r2) + c.divide(1, q.r1)) + c.divide(1, q.r3);
    if (const NoResult why = c.test(conductanceSum); why != NoResult::None)
        return {0, why};
    const double conductance = throughText(conductanceSum);
    const double currentSum = c.divide(q.v2, q.r2) + c.divide(q.v1, q.r1);
    if (const NoResult why = c.test(currentSum); why != NoResult::None)
        return {0, why};
    const double current = throughText(currentSum);
    const double v3 = c.divide(current, conductance);
    return {fields::toSingle(v3), c.test(v3)};
}

// The other five formulas, in double precision in the grouping shown, the product formed
// before the quotient; tested once at the end.
Outcome formula(Quantity target, const Quantities& q)
{
    const auto& [v1, v2, v3, r1, r2, r3] = q;
    Checked c;
    double result = 0;
    switch (target) {
    case V1:
        result = ((c.divide(v3 * r1, r3) - c.divide(v2 * r1, r2)) + c.divide(v3 * r1, r2)) + v3;
        break;
    case V2:
        result = ((c.divide(v3 * r2, r3) - c.divide(v1 * r2, r1)) + c.divide(v3 * r2, r1)) + v3;
        break;
    case V3:
        return nodeVoltage(q);
    case R1:
        result = c.divide(v1 - v3, c.divide(v3, r3) - c.divide(v2 - v3, r2));
        break;
    case R2:
        result = c.divide(v2 - v3, c.divide(v3, r3) - c.divide(v1 - v3, r1));
        break;
    case R3:
        result = c.divide(v3, c.divide(v2 - v3, r2) + c.divide(v1 - v3, r1));
        break;
    }
    return {fields::toSingle(result), c.test(result)};
}

} // namespace

bool CheckE(FieldTexts& fields, Quantity target)
{
    // All six lose their spaces, the target too, whatever the result.
    for (int i = 0; i < kQuantities; ++i)
        fields.StripSpaces(i);
    for (int i = 0; i < kQuantities; ++i) {
        if (i != target && fields.isEmpty(i))
            return false;
    }
    return true;
}

void Solve(FieldTexts& fields, Quantity target)
{
    if (!CheckE(fields, target))
        return;
    // The five others, strictly; the first that is refused is told, with its reason.
    std::array<float, kQuantities> single{};
    for (int i = 0; i < kQuantities; ++i) {
        if (i == target)
            continue;
        const handlers::FieldNumber number = kReading(fields.text(i));
        if (number.refused != NoResult::None) {
            fields.reportNoResult(number.refused, i);
            return;
        }
        single[i] = float(number.value);
    }
    const Quantities q{single[V1], single[V2], single[V3], single[R1], single[R2], single[R3]};
    const Outcome result = formula(target, q);
    if (result.why != NoResult::None) {
        fields.reportNoResult(result.why, target);
        return;
    }
    fields.setText(target, fields::FormatResult(result.value));
}

void Enter(FieldTexts& fields, Quantity field)
{
    fields.FocusAndSelect((field + 1) % kQuantities);
}

} // namespace nodevoltage
