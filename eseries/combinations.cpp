// Two standard values in series or in parallel for a resistance that no single one gives.
#include "eseries/combinations.h"

#include <algorithm>
#include <vector>

namespace eseries {

namespace {

// The standard values of the series the trim may be, next to the exact trim.
std::vector<StandardValue> trimsNear(const Exact& exact, Series series)
{
    const Neighbours next = neighbours(exact, series);
    std::vector<StandardValue> trims;
    for (const std::optional<StandardValue>& value : {next.exact, next.below, next.above}) {
        if (value)
            trims.push_back(*value);
    }
    return trims;
}

Combination combine(Connection connection, const StandardValue& a, const StandardValue& b,
                    const Exact& target)
{
    const Exact x = a.exact();
    const Exact y = b.exact();
    const bool aIsMain = connection == Connection::Series ? x >= y : x <= y;
    Combination combination{connection, aIsMain ? a : b, aIsMain ? b : a,
                            connection == Connection::Series ? x + y : x * y / (x + y), Exact()};
    combination.deviation = combination.value / target - Exact(1);
    return combination;
}

// Nearer the target first, then the main part nearer it, then the one below it.
bool before(const Combination& a, const Combination& b, const Exact& target)
{
    const int nearness = compare(a.deviation.abs(), b.deviation.abs());
    if (nearness != 0)
        return nearness < 0;
    const int main = compare(a.main.exact(), b.main.exact());
    if (main != 0)
        return a.connection == Connection::Series ? main > 0 : main < 0;
    return a.value < target && b.value >= target;
}

} // namespace

std::optional<Combination> bestCombination(const Exact& target, Series series,
                                           Connection connection)
{
    // A combination must come nearer than the nearest single value.
    const Neighbours singles = neighbours(target, series);
    if (singles.exact)
        return std::nullopt;
    std::optional<Exact> nearestSingle;
    for (const std::optional<StandardValue>& single : {singles.below, singles.above}) {
        if (!single)
            continue;
        const Exact deviation = (single->exact() / target - Exact(1)).abs();
        if (!nearestSingle || deviation < *nearestSingle)
            nearestSingle = deviation;
    }
    if (!nearestSingle)
        return std::nullopt;

    // The main part: in series the larger of the two, between half the value and the value, as
    // two parts within the nearest single's deviation (a ninth at most) add up; in parallel the
    // smaller, between the value and twice it. Both ranges are searched wider still.
    const Exact square = target * target;
    const Exact sixteen(16);
    const std::vector<StandardValue> mains = connection == Connection::Series
                                                 ? valuesBetween(series, square / sixteen, square)
                                                 : valuesBetween(series, square, square * sixteen);
    std::optional<Combination> best;
    for (const StandardValue& main : mains) {
        const Exact m = main.exact();
        if (connection == Connection::Series ? m >= target : m <= target)
            continue;
        // What remains for the trim: the difference in series, in parallel the resistance
        // whose conductance is the difference of the conductances.
        const Exact remains =
            connection == Connection::Series ? target - m : m * target / (m - target);
        for (const StandardValue& trim : trimsNear(remains, series)) {
            Combination candidate = combine(connection, main, trim, target);
            if (candidate.deviation.abs() >= *nearestSingle)
                continue;
            if (!best || before(candidate, *best, target))
                best = std::move(candidate);
        }
    }
    return best;
}

} // namespace eseries
