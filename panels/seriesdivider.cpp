// The series voltage divider's handlers, over the texts of its four fields Txt(0) to Txt(3).
#include "panels/seriesdivider.h"

#include "fields/numbertext.h"

namespace seriesdivider {

using fields::FieldTexts;

namespace {

bool OthersFilled(const FieldTexts& Txt, int k)
{
    for (int i = 0; i < kQuantities; ++i) {
        if (i != k && Txt.IsEmpty(i))
            return false;
    }
    return true;
}

// Each formula runs in double precision on the four singles; nothing is checked, so a
// division by zero gives an infinity or not-a-number, which is written like any result.
double Compute(int k, double vin, double r1, double r2, double vout)
{
    switch (k) {
    case Vin:
        return ((r1 + r2) / r2) * vout;
    case R1:
        return ((vin / vout) * r2) - r2;
    case R2:
        return (vout * r1) / (vin - vout);
    default:
        return (r2 / (r1 + r2)) * vin;
    }
}

} // namespace

void Solve(FieldTexts& Txt, int k)
{
    // 1. The three other fields must be filled, tested before any space is removed.
    if (!OthersFilled(Txt, k))
        return;
    // 2. All four fields lose their spaces, the target too.
    for (int i = 0; i < kQuantities; ++i)
        Txt.StripSpaces(i);
    // 3. Every field is read, the target too, though its value is not used.
    const float vin = fields::LenientSingle(Txt.text(Vin));
    const float r1 = fields::LenientSingle(Txt.text(R1));
    const float r2 = fields::LenientSingle(Txt.text(R2));
    const float vout = fields::LenientSingle(Txt.text(Vout));
    // 4. The result is stored as a single.
    const float result = fields::ToSingle(Compute(k, vin, r1, r2, vout));
    // 5.
    Txt.setText(k, fields::FormatResult(result));
}

void Swap(FieldTexts& Txt)
{
    const QString kept = Txt.text(R1);
    Txt.setText(R1, Txt.text(R2));
    Txt.setText(R2, kept);
    Solve(Txt, Vout);
}

void Preset(FieldTexts& Txt, QStringView caption)
{
    Txt.setText(Vin, caption.toString());
    Txt.FocusAndSelect(R1);
}

void Enter(FieldTexts& Txt, int i)
{
    if (i != Vout && !Txt.IsEmpty(Vin) && !Txt.IsEmpty(R1) && !Txt.IsEmpty(R2))
        Solve(Txt, Vout);
    Txt.FocusAndSelect((i + 1) % kQuantities);
}

} // namespace seriesdivider
