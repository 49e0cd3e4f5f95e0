// How a panel's solves read a field's number, so that its menus read the field alike.
#include "handlers/reading.h"

#include <cmath>

namespace handlers {

namespace {

FieldNumber lenient(QStringView text, bool refuseInfinite)
{
    FieldNumber number;
    number.value = fields::LenientNumber(text);
    // Only a typed number beyond the range of a double reads as infinite.
    if (refuseInfinite && std::isinf(number.value))
        number.refused = fields::NoResult::NumberBeyondRange;
    number.digits = fields::leadingDecimal(text);
    return number;
}

} // namespace

FieldNumber readLenient(QStringView text)
{
    return lenient(text, false);
}

FieldNumber readLenientDouble(QStringView text)
{
    return lenient(text, true);
}

FieldNumber readStrict(QStringView text)
{
    FieldNumber number;
    const std::optional<float> value = fields::StrictNumber(text);
    // Too large for a single is told apart from text that is no number.
    if (!value) {
        number.refused = fields::isOneNumber(text) ? fields::NoResult::NumberBeyondRange
                                                   : fields::NoResult::NotANumber;
        return number;
    }
    number.value = *value;
    number.digits = *fields::wholeDecimal(text);
    return number;
}

} // namespace handlers
