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

Combination combine(Connection connection, const StandardValue& a, const StandardValue& b)
{
    const Exact x = a.exact();
    const Exact y = b.exact();
    const bool aIsMain = connection == Connection::Series ? x >= y : x <= y;
    const Exact value = connection == Connection::Series ? x + y : x * y / (x + y);
    return {connection, aIsMain ? a : b, aIsMain ? b : a, value, Exact()};
}

// −1, 0 or 1 as a lies nearer the target than b, as near or farther. Only a and b, values of
// standard parts, meet the target's digits, never the target's digits each other's: a target of
// thousands of digits costs no more than its length.
int nearness(const Exact& a, const Exact& b, const Exact& target)
{
    const int sideA = compare(a, target);
    const int sideB = compare(b, target);
    if (sideA >= 0 && sideB >= 0)
        return compare(a, b);
    if (sideA <= 0 && sideB <= 0)
        return compare(b, a);
    // On either side: a − target against target − b, or the other way round.
    const Exact sum = a + b;
    const Exact twice = target * Exact(2);
    return sideA > 0 ? compare(sum, twice) : compare(twice, sum);
}

// True for a value a field holds as a single without loss, also once written with seven digits.
bool holdable(const Exact& value)
{
    const double v = value.toDouble();
    return isInSingleRange(v * (1 - 1e-6)) && isInSingleRange(v * (1 + 1e-6));
}

// Nearer the target first, then the main part nearer it, then the one below it.
bool before(const Combination& a, const Combination& b, const Exact& target)
{
    const int order = nearness(a.value, b.value, target);
    if (order != 0)
        return order < 0;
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
        if (single && (!nearestSingle || nearness(single->exact(), *nearestSingle, target) < 0))
            nearestSingle = single->exact();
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
    std::optional<Combination> best;
    for (const StandardValue& main : mains) {
        const Exact m = main.exact();
        if (!isInSingleRange(main.value()) ||
            (connection == Connection::Series ? m >= target : m <= target))
            continue;
        // What remains for the trim: the difference in series, in parallel the resistance
        // whose conductance is the difference of the conductances, m × t / (m − t), written so
        // that the target's numerator and denominator never multiply each other.
        const Exact remains = connection == Connection::Series
                                  ? target - m
                                  : Exact::quotient(m.numerator() * target.numerator(),
                                                    m.numerator() * target.denominator() -
                                                        target.numerator() * m.denominator());
        for (const StandardValue& trim : trimsNear(remains, series)) {
            Combination candidate = combine(connection, main, trim);
            if (nearness(candidate.value, *nearestSingle, target) >= 0 ||
                !holdable(candidate.value))
                continue;
            if (!best || before(candidate, *best, target))
                best = std::move(candidate);
        }
    }
    if (!best)
        return std::nullopt;
    best->deviation = best->value / target - Exact(1);
    return best;
}

} // namespace eseries
