// The adjustable regulator's handlers, over the texts of its fields TxtJZ, TxtR1, TxtR2, TxtVOut.
#include "panels/regulator.h"

#include "fields/numbertext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace regulator {

using fields::FieldTexts;
using fields::NoResult;

namespace {

using Values = std::array<double, 4>; // by Quantity

// The operations of a formula, one by one; the first that has no finite result is the
// reason the formula has none, and every later one passes that on.
class Steps {
public:
    double Add(double a, double b) { return Checked(a + b); }
    double Subtract(double a, double b) { return Checked(a - b); }
    double Multiply(double a, double b) { return Checked(a * b); }
    double Divide(double a, double b)
    {
        if (b == 0.0)
            return Fail(NoResult::ZeroDivisor);
        return Checked(a / b);
    }

    NoResult failure() const { return m_failure; }

private:
    double Checked(double result)
    {
        if (m_failure == NoResult::None && !std::isfinite(result))
            return Fail(NoResult::OutOfRange);
        return result;
    }
    double Fail(NoResult why)
    {
        if (m_failure == NoResult::None)
            m_failure = why;
        return std::numeric_limits<double>::quiet_NaN();
    }

    NoResult m_failure = NoResult::None;
};

// Vout = ((R2 + R1) / R1) × Vref
double VoutFrom(Steps& step, const Values& v)
{
    const double sum = step.Add(v[R2], v[R1]);
    const double quotient = step.Divide(sum, v[R1]);
    return step.Multiply(quotient, v[Vref]);
}

// R1 = (R2 × Vref) / (Vout − Vref)
double R1From(Steps& step, const Values& v)
{
    const double product = step.Multiply(v[R2], v[Vref]);
    const double difference = step.Subtract(v[Vout], v[Vref]);
    return step.Divide(product, difference);
}

// R2 = ((Vout − Vref) / Vref) × R1
double R2From(Steps& step, const Values& v)
{
    const double difference = step.Subtract(v[Vout], v[Vref]);
    const double quotient = step.Divide(difference, v[Vref]);
    return step.Multiply(quotient, v[R1]);
}

// What differs between the three solves; Vref is never stripped, the target never touched.
struct SolveRow {
    Quantity target;
    std::array<Quantity, 2> stripped; // in this order
    std::array<Quantity, 3> filled;   // must not be empty
    double (*result)(Steps&, const Values&);
};

constexpr SolveRow kSolves[] = {
  // target stripped   filled            result
    {Vout, {R1, R2},   {Vref, R2, R1},   VoutFrom},
    {R1,   {Vout, R2}, {Vref, R2, Vout}, R1From  },
    {R2,   {Vout, R1}, {Vref, R1, Vout}, R2From  },
};

} // namespace

void Solve(FieldTexts& Txt, Quantity target)
{
    const SolveRow& row = *std::ranges::find(kSolves, target, &SolveRow::target);
    // 1.
    for (Quantity q : row.stripped)
        Txt.StripSpaces(q);
    // 2. An empty field ends the solve silently; the stripped texts stay.
    for (Quantity q : row.filled) {
        if (Txt.IsEmpty(q))
            return;
    }
    // 3. Vref first, then the two others in the order they were stripped.
    Values value{};
    for (Quantity q : {Vref, row.stripped[0], row.stripped[1]}) {
        value[q] = fields::LenientNumber(Txt.text(q));
        // Only a typed number beyond the range of a double reads as infinite.
        if (std::isinf(value[q])) {
            Txt.ReportNoResult(NoResult::NumberBeyondRange, q);
            return;
        }
    }
    // 4.
    Steps step;
    const double result = row.result(step, value);
    if (step.failure() != NoResult::None) {
        Txt.ReportNoResult(step.failure(), target);
        return;
    }
    // 5. The only write to the target, after the whole computation.
    Txt.setText(target, fields::FormatResult(result));
}

void Enter(FieldTexts& Txt, Quantity field)
{
    switch (field) {
    case R1:
        Txt.FocusAndSelect(R2);
        break;
    case R2:
        Txt.FocusAndSelect(Vout);
        break;
    case Vout:
        Txt.FocusAndSelect(R1);
        break;
    case Vref: // not part of the cycle
        break;
    }
}

} // namespace regulator
