// Two standard values in series or in parallel for a resistance that no single one gives.
#pragma once

#include "eseries/series.h"

#include <optional>

namespace eseries {

enum class Connection { Series, Parallel };

struct Combination {
    Connection connection;
    // The part that sets the value and the one that trims it: in series the larger first, in
    // parallel the smaller.
    StandardValue main, trim;
    Exact value;     // what the two give
    Exact deviation; // (value − target) / target
};

// The combination of two values of the series, from any decade, that comes nearest the target,
// when one comes nearer than every single value of the series; empty when none does, as for a
// target that is itself a standard value. With a tolerance, only where the nearest single value
// lies farther than the tolerance from the target, and only of combinations whose trim changes
// the main part by more than the tolerance: in series trim > tolerance × main, in parallel
// (main − value) > tolerance × main. Of combinations equally near, the one whose main part lies
// nearest the target, then the one below it. Exhaustive: for each main part, the best trim is one
// of the two standard values within a single's range nearest what remains, one on either side,
// or the one nearest the tolerance's bound where those change the main part too little. Both
// parts, and the value they give, lie within a single's range, the value with a millionth to
// spare. Defined for a positive target within a single's range and 0 ≤ tolerance < 1.
std::optional<Combination> bestCombination(const Exact& target, Series series,
                                           Connection connection, const Exact& tolerance = Exact());

} // namespace eseries
