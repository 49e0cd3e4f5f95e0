// The E6 to E192 series of standard resistor values, and the nearest of them to a value.
#pragma once

#include "eseries/exact.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace eseries {

enum class Series { E6, E12, E24, E48, E96, E192 };
inline constexpr Series kAllSeries[] = {Series::E6,  Series::E12, Series::E24,
                                        Series::E48, Series::E96, Series::E192};

// "E6", "E12" … "E192".
QString seriesName(Series series);

// The series' values of one decade as three significant digits, 100 to 988, rising.
std::span<const int> mantissas(Series series);

// A standard value: its three significant digits times a power of ten, exactly as written.
struct StandardValue {
    int mantissa = 0; // 100 to 999
    int exponent = 0; // the value is mantissa × 10^exponent

    // The double nearest to the value: what the field reads when the value is written into it.
    double value() const;
    Exact exact() const;
    // isInSingleRange(value()), from the digits alone.
    bool inSingleRange() const;
    // Plain decimal digits, no exponent and no trailing zeros: "0.0464", "5.1", "10000".
    QString text() const;

    friend bool operator==(const StandardValue&, const StandardValue&) = default;
};

// The standard values of a series that lie next to a value: the one just below and the one
// just above, or the value itself when it is one.
struct Neighbours {
    std::optional<StandardValue> exact;
    std::optional<StandardValue> below, above; // empty when exact
};

// Defined for any positive value; a standard value beyond a single's range is left out.
Neighbours neighbours(const Exact& value, Series series);

// Every standard value v of the series with low ≤ v ≤ high, both included, rising, for edges
// given by their squares: an edge such as S / 10 with S = √(R1 × R2) is then exact too, and a
// value on it is inside. Defined for 0 < low ≤ high.
std::vector<StandardValue> valuesBetween(Series series, const Exact& lowSquared,
                                         const Exact& highSquared);

// FLT_MAX, exactly.
Exact largestSingle();

// The smallest and the largest standard value of the series within a single's range.
StandardValue smallestInRange(Series series);
StandardValue largestInRange(Series series);

// True for a positive value that a single holds as a normal number: the range in which the
// panels that store singles read a resistance without losing it.
bool isInSingleRange(double value);

} // namespace eseries
