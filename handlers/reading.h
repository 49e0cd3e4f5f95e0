// How a panel's solves read a field's number, so that its menus read the field alike.
#pragma once

#include "fields/fieldtexts.h"
#include "fields/numbertext.h"

#include <QStringView>

namespace handlers {

// A field's number as its panel's solve reads it from the text without spaces: the value the
// solve works with and the number exactly as written, or the solve's reason to refuse the text.
struct FieldNumber {
    fields::NoResult refused = fields::NoResult::None;
    double value = 0;
    fields::DecimalNumber digits;
};
using NumberReading = FieldNumber (*)(QStringView text);

// LenientNumber into singles, as the series divider and the parallel resistors read: refuses
// nothing (a number beyond a single is an infinity).
FieldNumber readLenient(QStringView text);
// LenientNumber into doubles, as the regulator reads: refuses a number beyond a double's range.
FieldNumber readLenientDouble(QStringView text);
// StrictNumber, as the node voltage reads: refuses what is not one number, and a number beyond
// a single's range.
FieldNumber readStrict(QStringView text);

} // namespace handlers
