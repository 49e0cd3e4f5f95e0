// The series voltage divider's handlers, over the texts of its four fields Txt(0) to Txt(3).
#include "handlers/seriesdivider.h"

#include "fields/numbertext.h"
#include "handlers/menu.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace seriesdivider {

using fields::FieldTexts;

namespace {

bool othersFilled(const FieldTexts& fields, Quantity target)
{
    for (int i = 0; i < kQuantities; ++i) {
        if (i != target && fields.isEmpty(i))
            return false;
    }
    return true;
}

// Each formula runs in double precision on the four singles; nothing is checked, so a
// division by zero gives an infinity or not-a-number, which is written like any result.
double compute(Quantity target, double vin, double r1, double r2, double vout)
{
    switch (target) {
    case Vin:
        return ((r1 + r2) / r2) * vout;
    case R1:
        return ((vin / vout) * r2) - r2;
    case R2:
        return (vout * r1) / (vin - vout);
    case Vout:
        return (r2 / (r1 + r2)) * vin;
    }
    return 0;
}

} // namespace

void Solve(FieldTexts& fields, Quantity target)
{
    // The other three are tested before any space is removed; then all four lose their
    // spaces and are read, the target too, though its value is not used.
    if (!othersFilled(fields, target))
        return;
    for (int i = 0; i < kQuantities; ++i)
        fields.StripSpaces(i);
    const float vin = fields::lenientSingle(fields.text(Vin));
    const float r1 = fields::lenientSingle(fields.text(R1));
    const float r2 = fields::lenientSingle(fields.text(R2));
    const float vout = fields::lenientSingle(fields.text(Vout));
    const float result = fields::toSingle(compute(target, vin, r1, r2, vout));
    fields.setText(target, fields::FormatResult(result));
}

void Swap(FieldTexts& fields)
{
    const QString kept = fields.text(R1);
    fields.setText(R1, fields.text(R2));
    fields.setText(R2, kept);
    Solve(fields, Vout);
}

void Preset(FieldTexts& fields, QStringView caption)
{
    fields.setText(Vin, caption.toString());
    fields.FocusAndSelect(R1);
}

void Enter(FieldTexts& fields, Quantity field)
{
    if (field != Vout && !fields.isEmpty(Vin) && !fields.isEmpty(R1) && !fields.isEmpty(R2))
        Solve(fields, Vout);
    fields.FocusAndSelect((field + 1) % kQuantities);
}

handlers::Submenu standardPairs(const FieldTexts& fields, const handlers::MenuOptions& options)
{
    const handlers::MenuNumber vin = handlers::menuNumber(fields, Vin, kReading);
    if (vin.missing)
        return handlers::noStandardPairs(handlers::missingNumber(vin, u"Vin"_s));
    const handlers::MenuNumber vout = handlers::menuNumber(fields, Vout, kReading);
    if (vout.missing)
        return handlers::noStandardPairs(handlers::missingNumber(vout, u"Vout"_s));
    if (!(vout.exact.sign() > 0 && vout.exact < vin.exact))
        return handlers::noStandardPairs(u"Vout 须在 0 与 Vin 之间"_s);
    const eseries::Exact scaleSquared =
        options.size == 0 ? handlers::resistorScaleSquared(fields, R1, R2, kReading, kPairScale)
                          : eseries::Exact();
    return handlers::standardPairs(
        {eseries::Circuit::SeriesDivider, vout.exact, vin.exact, scaleSquared}, options, R1, R2,
        Vout);
}

} // namespace seriesdivider
