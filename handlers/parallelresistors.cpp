// The parallel resistors' handlers, over the texts of its three fields TR(0) to TR(2).
#include "handlers/parallelresistors.h"

#include "fields/numbertext.h"
#include "handlers/menu.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace parallelresistors {

using fields::FieldTexts;

namespace {

// The two fields each quantity is worked out from, as the operands a and b.
struct Sources {
    Quantity a, b;
};

constexpr Sources kSources[kQuantities] = {
    // a   b
    {R2, RTotal}, // R1 = (R2 × R总) ÷ (R2 − R总)
    {R1, RTotal}, // R2 = (R1 × R总) ÷ (R1 − R总)
    {R1, R2    }, // R总 = (R1 × R2) ÷ (R1 + R2)
};

} // namespace

void Solve(FieldTexts& fields, Quantity target)
{
    // Every click removes the spaces from all three fields before anything is tested, so a
    // field of spaces only has become empty by the test.
    for (int i = 0; i < kQuantities; ++i)
        fields.StripSpaces(i);
    const Sources& sources = kSources[target];
    if (fields.isEmpty(sources.a) || fields.isEmpty(sources.b))
        return;
    const float a = fields::lenientSingle(fields.text(sources.a));
    const float b = fields::lenientSingle(fields.text(sources.b));
    // In double precision; nothing is checked, so a zero divisor gives an infinity or
    // not-a-number, which is written like any result.
    const double product = double(a) * double(b);
    const double divisor = target == RTotal ? double(a) + double(b) : double(a) - double(b);
    const float result = fields::toSingle(product / divisor);
    fields.setText(target, fields::FormatResult(result));
}

void Enter(FieldTexts& fields, Quantity field)
{
    fields.FocusAndSelect((field + 1) % kQuantities);
}

handlers::Submenu standardPairs(const FieldTexts& fields, const handlers::MenuOptions& options)
{
    const handlers::MenuNumber total = handlers::menuNumber(fields, RTotal, kReading);
    if (total.missing)
        return handlers::noStandardPairs(handlers::missingNumber(total, u"R总"_s));
    if (total.exact.sign() <= 0)
        return handlers::noStandardPairs(u"R总 须大于 0"_s);
    // Two parts within a single's range give half the largest single at most: beyond it the
    // nearest pair would be two of the largest, far below the total.
    if (total.exact * eseries::Exact(2) > eseries::largestSingle())
        return handlers::noStandardPairs(u"R总 超出范围"_s);
    return handlers::standardPairs({eseries::Circuit::Parallel, total.exact, eseries::Exact(),
                                    eseries::parallelScaleSquared(total.exact)},
                                   options, R1, R2, RTotal);
}

} // namespace parallelresistors
