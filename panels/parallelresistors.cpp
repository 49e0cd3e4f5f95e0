// The parallel resistors' handlers, over the texts of its three fields TR(0) to TR(2).
#include "panels/parallelresistors.h"

#include "fields/numbertext.h"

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

void Solve(FieldTexts& TR, int i)
{
    // 1. Every click removes the spaces from all three fields before anything is tested.
    for (int f = 0; f < kQuantities; ++f)
        TR.StripSpaces(f);
    // 2.
    const Sources& sources = kSources[i];
    // 3. A field of spaces only has just become empty.
    if (TR.IsEmpty(sources.a) || TR.IsEmpty(sources.b))
        return;
    // 4.
    const float a = fields::LenientSingle(TR.text(sources.a));
    const float b = fields::LenientSingle(TR.text(sources.b));
    // 5. In double precision; nothing is checked, so a zero divisor gives an infinity or
    // not-a-number, which is written like any result.
    const double product = double(a) * double(b);
    const double divisor = i == RTotal ? double(a) + double(b) : double(a) - double(b);
    const float result = fields::ToSingle(product / divisor);
    // 6.
    TR.setText(i, fields::FormatResult(result));
}

void Enter(FieldTexts& TR, int i)
{
    TR.FocusAndSelect((i + 1) % kQuantities);
}

} // namespace parallelresistors
