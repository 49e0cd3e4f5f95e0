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

// The combination, and how far it lies from the target: distances compare cheaply where the
// target has many digits, as deviations, quotients by it, would not.
struct Candidate {
    Combination combination;
    Exact distance;
};

Candidate combine(Connection connection, const StandardValue& a, const StandardValue& b,
                  const Exact& target)
{
    const Exact x = a.exact();
    const Exact y = b.exact();
    const bool aIsMain = connection == Connection::Series ? x >= y : x <= y;
    const Exact value = connection == Connection::Series ? x + y : x * y / (x + y);
    return {
        {connection, aIsMain ? a : b, aIsMain ? b : a, value, Exact()},
        (value - target).abs()
    };
}

// True for a value a field holds as a single without loss, also once written with seven digits.
bool holdable(const Exact& value)
{
    const double v = value.toDouble();
    return isInSingleRange(v * (1 - 1e-6)) && isInSingleRange(v * (1 + 1e-6));
}

// Nearer the target first, then the main part nearer it, then the one below it.
bool before(const Candidate& a, const Candidate& b, const Exact& target)
{
    const int nearness = compare(a.distance, b.distance);
    if (nearness != 0)
        return nearness < 0;
    const int main = compare(a.combination.main.exact(), b.combination.main.exact());
    if (main != 0)
        return a.combination.connection == Connection::Series ? main > 0 : main < 0;
    return a.combination.value < target && b.combination.value >= target;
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
        const Exact distance = (single->exact() - target).abs();
        if (!nearestSingle || distance < *nearestSingle)
            nearestSingle = distance;
    }
    if (!nearestSingle)
        return std::nullopt;

    // The main part: in series the larger of the two, between half the value and the value, as
    // two parts within the nearest single's deviation (a ninth at most) add up; in parallel the
    // smaller, between the value and twice it. Both ranges are searched wider still, from the
    // target's first digits, which square cheaply however many digits it has.
    const Exact first =
        Exact(std::int64_t(*target.roundedMagnitude(5 - target.decimalExponent()))) *
        Exact::powerOfTen(target.decimalExponent() - 5);
    const Exact square = first * first;
    const Exact two(2), twentyFive(25);
    const std::vector<StandardValue> mains =
        connection == Connection::Series ? valuesBetween(series, square / twentyFive, square * two)
                                         : valuesBetween(series, square / two, square * twentyFive);
    std::optional<Candidate> best;
    for (const StandardValue& main : mains) {
        const Exact m = main.exact();
        if (!isInSingleRange(main.value()) ||
            (connection == Connection::Series ? m >= target : m <= target))
            continue;
        // What remains for the trim: the difference in series, in parallel the resistance
        // whose conductance is the difference of the conductances.
        const Exact remains =
            connection == Connection::Series ? target - m : m * target / (m - target);
        for (const StandardValue& trim : trimsNear(remains, series)) {
            Candidate candidate = combine(connection, main, trim, target);
            if (candidate.distance >= *nearestSingle || !holdable(candidate.combination.value))
                continue;
            if (!best || before(candidate, *best, target))
                best = std::move(candidate);
        }
    }
    if (!best)
        return std::nullopt;
    Combination combination = best->combination;
    combination.deviation = combination.value / target - Exact(1);
    return combination;
}

} // namespace eseries
