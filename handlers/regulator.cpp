// The adjustable regulator's handlers, over the texts of its fields TxtJZ, TxtR1, TxtR2, TxtVOut.
#include "handlers/regulator.h"

#include "fields/numbertext.h"
#include "handlers/menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace regulator {

using fields::FieldTexts;
using fields::NoResult;

namespace {

using Values = std::array<double, 4>; // by Quantity

// The operations of a formula, one by one. A zero divisor anywhere is the reason the formula
// has no result, even after an earlier step went beyond range: that step's infinity would only
// have met the zero. Otherwise the first step without a finite result is the reason, and every
// later one passes it on.
class Steps {
public:
    double add(double a, double b) { return checked(a + b); }
    double subtract(double a, double b) { return checked(a - b); }
    double multiply(double a, double b) { return checked(a * b); }
    double divide(double a, double b)
    {
        if (b == 0.0) {
            m_failure = NoResult::ZeroDivisor;
            return std::numeric_limits<double>::quiet_NaN();
        }
        return checked(a / b);
    }

    NoResult failure() const { return m_failure; }

private:
    double checked(double result)
    {
        if (m_failure == NoResult::None && !std::isfinite(result))
            return fail(NoResult::OutOfRange);
        return result;
    }
    double fail(NoResult why)
    {
        if (m_failure == NoResult::None)
            m_failure = why;
        return std::numeric_limits<double>::quiet_NaN();
    }

    NoResult m_failure = NoResult::None;
};

// Vout = ((R2 + R1) / R1) × Vref
double voutFrom(Steps& step, const Values& v)
{
    const double sum = step.add(v[R2], v[R1]);
    const double quotient = step.divide(sum, v[R1]);
    return step.multiply(quotient, v[Vref]);
}

// R1 = (R2 × Vref) / (Vout − Vref)
double r1From(Steps& step, const Values& v)
{
    const double product = step.multiply(v[R2], v[Vref]);
    const double difference = step.subtract(v[Vout], v[Vref]);
    return step.divide(product, difference);
}

// R2 = ((Vout − Vref) / Vref) × R1
double r2From(Steps& step, const Values& v)
{
    const double difference = step.subtract(v[Vout], v[Vref]);
    const double quotient = step.divide(difference, v[Vref]);
    return step.multiply(quotient, v[R1]);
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
    {Vout, {R1, R2},   {Vref, R2, R1},   voutFrom},
    {R1,   {Vout, R2}, {Vref, R2, Vout}, r1From  },
    {R2,   {Vout, R1}, {Vref, R1, Vout}, r2From  },
};

} // namespace

void Solve(FieldTexts& fields, Quantity target)
{
    const auto* row = std::find_if(std::begin(kSolves), std::end(kSolves),
                                   [target](const SolveRow& r) { return r.target == target; });
    // Vref is only ever given: there is nothing to solve for it.
    if (row == std::end(kSolves))
        return;
    for (Quantity q : row->stripped)
        fields.StripSpaces(q);
    // An empty field ends the solve silently; the stripped texts stay.
    for (Quantity q : row->filled) {
        if (fields.isEmpty(q))
            return;
    }
    // Vref first, then the two others in the order they were stripped.
    Values value{};
    for (Quantity q : {Vref, row->stripped[0], row->stripped[1]}) {
        const handlers::FieldNumber number = kReading(fields.text(q));
        if (number.refused != NoResult::None) {
            fields.reportNoResult(number.refused, q);
            return;
        }
        value[q] = number.value;
    }
    Steps step;
    const double result = row->result(step, value);
    if (step.failure() != NoResult::None) {
        fields.reportNoResult(step.failure(), target);
        return;
    }
    // The only write to the target, after the whole computation.
    fields.setText(target, fields::FormatResult(result));
}

void Enter(FieldTexts& fields, Quantity field)
{
    switch (field) {
    case R1:
        fields.FocusAndSelect(R2);
        break;
    case R2:
        fields.FocusAndSelect(Vout);
        break;
    case Vout:
        fields.FocusAndSelect(R1);
        break;
    case Vref: // not part of the cycle
        break;
    }
}

handlers::Submenu standardPairs(const FieldTexts& fields, const handlers::MenuOptions& options)
{
    const handlers::MenuNumber vref = handlers::menuNumber(fields, Vref, kReading);
    if (vref.missing)
        return handlers::noStandardPairs(handlers::missingNumber(vref, u"Vref"_s));
    const handlers::MenuNumber vout = handlers::menuNumber(fields, Vout, kReading);
    if (vout.missing)
        return handlers::noStandardPairs(handlers::missingNumber(vout, u"Vout"_s));
    if (vref.exact.sign() <= 0)
        return handlers::noStandardPairs(u"Vref 须大于 0"_s);
    if (!(vout.exact > vref.exact))
        return handlers::noStandardPairs(u"Vout 须大于 Vref"_s);
    const eseries::Exact scaleSquared =
        options.size == 0 ? handlers::resistorScaleSquared(fields, R1, R2, kReading, kPairScale)
                          : eseries::Exact();
    return handlers::standardPairs(
        {eseries::Circuit::Regulator, vout.exact, vref.exact, scaleSquared}, options, R1, R2, Vout);
}

} // namespace regulator
