// Values as a person writes them in the menus: significant digits with SI prefixes, percentages.
#pragma once

#include "eseries/exact.h"

#include <QString>
#include <QStringView>

namespace handlers {

// The value to `digits` significant digits, halves away from zero, and its unit, with an SI
// prefix where plain digits would need more digits than that or where the prefix is shorter:
// "3.235 V", "990.0 Ω", "10.10 kΩ", "12.34 mV", "147 µA", "2.08 kA". The prefix is chosen after
// rounding ("1.00 mA"); beyond the prefixes a power of ten stands instead ("1.00e-27 A").
QString quantityText(const eseries::Exact& value, int digits, QStringView unit);

// The range from low to high, both as quantityText writes them, the unit once where the high end
// can be written with the low end's prefix: "3.212 … 3.258 V", "97.07 … 101.0 mV".
QString rangeText(const eseries::Exact& low, const eseries::Exact& high, int digits,
                  QStringView unit);

// A deviation in percent with two decimals, halves away from zero, its sign "+" or "−": "+3.13%",
// "−1.96%"; "0.00%" only for zero, and one that rounds to zero but is not zero by its first two
// significant digits, "+0.0025%", "−0.00049%" (from below a millionth of a percent on with a power
// of ten, "+2.5e-9%"). Where the two decimals would show 10 000 % or more (from 9 999.995 % on),
// four significant digits and a power of ten: "+1.000e4%", "+9.901e9%".
QString percentText(const eseries::Exact& fraction);

// A share of a whole in percent with two decimals, halves away from zero: "55.00%", a share that
// is not zero but rounds to it as percentText writes it; beyond 10 000 %, which no share reaches,
// as percentText writes it, without a sign.
QString shareText(const eseries::Exact& fraction);

// The shortest plain decimal within half a millionth of the value: "5260", "4272.727".
QString plainDecimal(const eseries::Exact& value);

} // namespace handlers
