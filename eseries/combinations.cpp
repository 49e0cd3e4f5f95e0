// Two standard values in series or in parallel for a resistance that no single one gives.
#include "eseries/combinations.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace eseries {

namespace {

// The target, and a bracket of it in 14 significant digits, low < target < high: a comparison
// with the value of standard parts that the bracket decides needs none of the target's further
// digits, so that a target of thousands of digits costs little more than a short one.
class Target {
public:
    explicit Target(const Exact& value)
        : m_value(value)
    {
        const Exact::Leading leading = value.leadingDigits(14);
        const auto digits = std::int64_t(leading.digits);
        const Exact unit = Exact::powerOfTen(leading.exponent - 13);
        m_low = Exact(digits - 1) * unit;
        m_high = Exact(digits + 1) * unit;
    }

    const Exact& value() const { return m_value; }
    // The first six digits.
    Exact::Leading first() const { return m_value.leadingDigits(6); }
    const Exact& low() const { return m_low; }
    const Exact& high() const { return m_high; }

    // −1, 0 or 1 as v × factor is below, at or above the target; factor is 1 or 2.
    int side(const Exact& v, std::int64_t factor = 1) const
    {
        const Exact scaled = factor == 1 ? v : v / Exact(factor);
        if (scaled <= m_low)
            return -1;
        if (scaled >= m_high)
            return 1;
        return compare(scaled, m_value);
    }

private:
    Exact m_value, m_low, m_high;
};

void addTrim(std::vector<StandardValue>& trims, const std::optional<StandardValue>& value)
{
    if (value && std::find(trims.begin(), trims.end(), *value) == trims.end())
        trims.push_back(*value);
}

// The standard values of the series within a single's range the trim may be, for what remains
// between low and high, both included: the two nearest on either side of any value between, of
// which one gives the nearest combination. Those of the neighbours of the two ends, where at most
// one standard value lies between them (standard values lie more than 0.5 % apart, E192's 1.64 and
// 1.65 the nearest); the smallest or
// largest standard value within a single's range, where the nearest lies beyond it.
std::optional<std::vector<StandardValue>> trimsBetween(const Exact& low, const Exact& high,
                                                       Series series)
{
    if (high * Exact(200) > low * Exact(201))
        return std::nullopt;
    std::vector<StandardValue> trims;
    const StandardValue smallest = smallestInRange(series);
    const StandardValue largest = largestInRange(series);
    for (const Exact* end : {&low, &high}) {
        // Beyond the range's end, the neighbours in range are that end's value at most, and
        // the neighbours' own exponents may have thousands of digits.
        if (*end < smallest.exact())
            addTrim(trims, smallest);
        else if (*end > largest.exact())
            addTrim(trims, largest);
        else {
            const Neighbours next = neighbours(*end, series);
            for (const std::optional<StandardValue>& value : {next.exact, next.below, next.above})
                addTrim(trims, value);
            // Strictly between the same two neighbours, the high end has them too.
            if (end == &low && !next.exact && next.above && high < next.above->exact())
                break;
        }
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

// A value, and the side of the target it lies on (−1, 0 or 1), worked out once.
struct Sided {
    Exact value;
    int side = 0;
};

Sided sided(const Exact& value, const Target& target)
{
    return {value, target.side(value)};
}

// −1, 0 or 1 as a lies nearer the target than b, as near or farther: only the values of standard
// parts meet the target.
int nearness(const Sided& a, const Sided& b, const Target& target)
{
    if (a.side >= 0 && b.side >= 0)
        return compare(a.value, b.value);
    if (a.side <= 0 && b.side <= 0)
        return compare(b.value, a.value);
    // On either side: a − target against target − b, that is a + b against twice the target, or
    // the other way round.
    const int sum = target.side(a.value + b.value, 2);
    return a.side > 0 ? sum : -sum;
}

// True for a value a field holds as a single without loss, also once written with seven digits.
bool holdable(const Exact& value)
{
    const double v = value.toDouble();
    return isInSingleRange(v * (1 - 1e-6)) && isInSingleRange(v * (1 + 1e-6));
}

// A combination with the side of the target its value lies on.
struct Candidate {
    Combination combination;
    Sided value;
};

// Nearer the target first, then the main part nearer it, then the one below it.
bool before(const Candidate& a, const Candidate& b, const Target& target)
{
    const int order = nearness(a.value, b.value, target);
    if (order != 0)
        return order < 0;
    const int main = compare(a.combination.main.exact(), b.combination.main.exact());
    if (main != 0)
        return a.combination.connection == Connection::Series ? main > 0 : main < 0;
    return a.value.side < 0 && b.value.side >= 0;
}

// What remains for the trim beside the main part m: the difference in series, in parallel the
// resistance whose conductance is the difference of the conductances, m × t / (m − t). Both grow
// with the target t.
template <typename Number>
Number remainsFor(Connection connection, const Number& m, const Number& t)
{
    return connection == Connection::Series ? t - m : m * t / (m - t);
}

// How near, in doubles, a combination with the main part m can come to the target t: the
// nearer of the two standard values next to what remains, none left out for the range. No
// estimate (0) where what remains has none.
double estimate(Connection connection, double m, double t, Series series)
{
    const double r = remainsFor(connection, m, t);
    if (!(r > 0) || !std::isfinite(r))
        return 0;
    const int exponent = int(std::floor(std::log10(r))) - 2;
    const double scale = std::pow(10.0, exponent);
    const std::span<const int> decade = mantissas(series);
    const auto above =
        std::upper_bound(decade.begin(), decade.end(), r / scale,
                         [](double v, int mantissa) { return v < double(mantissa); });
    const double low = above == decade.begin() ? decade.back() * scale / 10 : *(above - 1) * scale;
    const double high = above == decade.end() ? decade.front() * scale * 10 : *above * scale;
    double nearest = HUGE_VAL;
    for (const double trim : {low, high}) {
        const double value = connection == Connection::Series ? m + trim : m * trim / (m + trim);
        nearest = std::min(nearest, std::abs(value - t));
    }
    return nearest;
}

// The doubles here are within a few parts in 10^16 of the exact values, their distances within
// 10^-15 of the target: a main part whose estimate lies farther than this from the nearest value
// so far cannot come nearer, and the exact search leaves it out.
bool fartherThan(double estimate, double nearest, double target)
{
    return estimate > nearest * (1 + 1e-6) + target * 1e-12;
}

// True where the trim changes the main part by more than the tolerance.
bool trimsEnough(const Combination& combination, const Exact& tolerance)
{
    if (tolerance.sign() == 0)
        return true;
    const Exact m = combination.main.exact();
    return combination.connection == Connection::Series ? combination.trim.exact() > tolerance * m
                                                        : m - combination.value > tolerance * m;
}

// The trim beside the main part m nearest the bound below which (in series) or above which (in
// parallel) a trim changes m by the tolerance or less: the best trim that changes it more where
// the two nearest what remains do not. Standard values lie at least 1 % apart, so a step of a
// thousandth off a bound that is itself a standard value reaches no other.
std::optional<StandardValue> trimAtBound(Connection connection, const Exact& m,
                                         const Exact& tolerance, Series series)
{
    const StandardValue smallest = smallestInRange(series);
    const StandardValue largest = largestInRange(series);
    if (connection == Connection::Series) {
        const Exact bound = tolerance * m;
        if (bound < smallest.exact())
            return smallest;
        if (bound >= largest.exact())
            return std::nullopt;
        Neighbours next = neighbours(bound, series);
        if (next.exact)
            next = neighbours(bound * Exact::fraction(1001, 1000), series);
        return next.above;
    }
    const Exact bound = m * (Exact(1) - tolerance) / tolerance;
    if (bound > largest.exact())
        return largest;
    if (bound <= smallest.exact())
        return std::nullopt;
    Neighbours next = neighbours(bound, series);
    if (next.exact)
        next = neighbours(bound * Exact::fraction(999, 1000), series);
    return next.below;
}

} // namespace

std::optional<Combination> bestCombination(const Exact& target, Series series,
                                           Connection connection, const Exact& tolerance)
{
    // A combination must come nearer than the nearest single value.
    const Target near(target);
    const Neighbours singles = neighbours(target, series);
    if (singles.exact)
        return std::nullopt;
    std::optional<Sided> nearestSingle;
    for (const std::optional<StandardValue>& single : {singles.below, singles.above}) {
        if (!single)
            continue;
        const Sided value = sided(single->exact(), near);
        if (!nearestSingle || nearness(value, *nearestSingle, near) < 0)
            nearestSingle = value;
    }
    if (!nearestSingle)
        return std::nullopt;
    // A single part within the tolerance needs no second one: v within it where
    // v / (1 + tolerance) ≤ target ≤ v / (1 − tolerance), which the bracket mostly decides.
    if (tolerance.sign() > 0 && near.side(nearestSingle->value / (Exact(1) + tolerance)) <= 0 &&
        near.side(nearestSingle->value / (Exact(1) - tolerance)) >= 0)
        return std::nullopt;

    // The main part: in series the larger of the two, at least half the value they give, which
    // lies within the nearest single's deviation of the target (a fifth at most, E6's between 1
    // and 1.5): from 2/5 of the target on; and below the target, where the main part alone would
    // be nearer. In parallel the smaller, at most twice the value: up to 12/5 of the target, from
    // the target on. Both ranges are searched from the target's first six digits, which square
    // cheaply however many digits it has, with a margin for their rounding: 0.15 below
    // (2/5)² = 0.16, 6 above (12/5)² = 5.76.
    const Exact first =
        Exact(std::int64_t(near.first().digits)) * Exact::powerOfTen(near.first().exponent - 5);
    const Exact square = first * first;
    const Exact below = Exact::fraction(9999, 10000), above = Exact::fraction(10001, 10000);
    const std::vector<StandardValue> mains =
        connection == Connection::Series
            ? valuesBetween(series, square * Exact::fraction(15, 100), square * above)
            : valuesBetween(series, square * below, square * Exact(6));
    const double t = target.toDouble();
    double nearest = std::abs(nearestSingle->value.toDouble() - t);
    std::optional<Candidate> best;
    for (const StandardValue& main : mains) {
        if (!main.inSingleRange() ||
            fartherThan(
                estimate(connection, main.mantissa * std::pow(10.0, main.exponent), t, series),
                nearest, t))
            continue;
        const Exact m = main.exact();
        const int side = near.side(m);
        if (connection == Connection::Series ? side >= 0 : side <= 0)
            continue;
        // The trims for every target within the bracket, where the main part lies outside it;
        // else, or where the bracket spans too many, for the target itself.
        std::optional<std::vector<StandardValue>> trims;
        if (connection == Connection::Series ? m < near.low() : m > near.high())
            trims = trimsBetween(remainsFor(connection, m, near.low()),
                                 remainsFor(connection, m, near.high()), series);
        if (!trims) {
            const Exact remains = remainsFor(connection, m, target);
            trims = trimsBetween(remains, remains, series);
        }
        if (tolerance.sign() > 0)
            addTrim(*trims, trimAtBound(connection, m, tolerance, series));
        for (const StandardValue& trim : *trims) {
            const Combination combination = combine(connection, main, trim);
            if (!trimsEnough(combination, tolerance))
                continue;
            Candidate candidate{combination, sided(combination.value, near)};
            if (nearness(candidate.value, *nearestSingle, near) >= 0 ||
                !holdable(combination.value))
                continue;
            if (!best || before(candidate, *best, near)) {
                nearest = std::abs(combination.value.toDouble() - t);
                best = std::move(candidate);
            }
        }
    }
    if (!best)
        return std::nullopt;
    Combination combination = best->combination;
    combination.deviation = combination.value / target - Exact(1);
    return combination;
}

} // namespace eseries
