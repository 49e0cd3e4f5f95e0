// The best pairs of standard resistors for a divider's output or a parallel total.
#include "eseries/pairs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>

namespace eseries {

namespace {

// The values of a search as integers n × 10^base, so that a pair's result is a constant C times
// a fraction of two integers, p / q: the same fraction is the same result.
struct Grid {
    std::vector<StandardValue> standard;
    std::vector<std::int64_t> n;
    std::vector<double> logN; // log10 n
    int base = 0;
};

Grid gridOf(const std::vector<StandardValue>& values)
{
    Grid grid;
    if (values.empty())
        return grid;
    grid.base = values.front().exponent;
    for (const StandardValue& v : values) {
        // Single's range only: the fields hold nothing beyond it.
        if (!v.inSingleRange())
            continue;
        std::int64_t n = v.mantissa;
        for (int e = grid.base; e < v.exponent; ++e)
            n *= 10;
        grid.standard.push_back(v);
        grid.n.push_back(n);
        grid.logN.push_back(std::log10(double(n)));
    }
    return grid;
}

struct Fraction {
    std::int64_t p, q;
};

Fraction fractionOf(Circuit circuit, std::int64_t n1, std::int64_t n2)
{
    switch (circuit) {
    case Circuit::SeriesDivider: // Vin × R2 / (R1 + R2)
        return {n2, n1 + n2};
    case Circuit::Regulator: // Vref × (R1 + R2) / R1
        return {n1 + n2, n1};
    case Circuit::Parallel: // 10^base × R1 × R2 / (R1 + R2)
        return {n1 * n2, n1 + n2};
    }
    return {0, 1};
}

Fraction reduced(Fraction f)
{
    const std::int64_t divisor = std::gcd(f.p, f.q);
    return {f.p / divisor, f.q / divisor};
}

// A pair, with what the search knows of it: its result's fraction, the quotient of the result by
// the target K × p / q in double, on which side of the target the result lies, and the pair's
// distance from S on a log scale.
struct Candidate {
    int i = 0, j = 0;
    Fraction fraction{0, 1};
    double ratio = 0;
    int side = 0; // −1, 0 or 1 as the result lies below, on or above the target
    double offScale = 0;
    std::optional<Fraction> key; // the reduced fraction, worked out when needed
};

// A bound of the relative error of K × p / q in double, and of the sum of two of them: K is within
// a few parts in 10^16 of the truth (Exact::toDouble), and so is each step after it.
constexpr double kRatioError = 1e-12;

using Wide = boost::multiprecision::int128_t;

int signOf(const Wide& value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// −1, 0 or 1 as a × x is less than, equal to or greater than b × y.
int compareProducts(const Integer& a, const Integer& x, const Integer& b, const Integer& y)
{
    const int order = Integer(a * x).compare(Integer(b * y));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Orders by exact values, comparing the doubles first and the exact values only where the
// doubles lie too close to tell.
class PairOrder {
public:
    // From the source by the target, or 1 by the target for a parallel total.
    PairOrder(const PairQuery& query, const Grid& grid, const Exact& perTarget)
        : m_grid(grid)
        , m_scaleSquared(query.scaleSquared)
        , m_size(query.size)
    {
        // The result is C × p / q, and the deviation K × p / q − 1 with K = C / target.
        const Exact k = query.circuit == Circuit::Parallel
                            ? Exact::powerOfTen(grid.base) * perTarget
                            : perTarget;
        m_kNumerator = k.numerator();
        m_kDenominator = k.denominator();
        m_k = k.toDouble();
        m_logScale = query.scaleSquared.log10Magnitude() / 2 - grid.base;
    }

    Candidate candidate(Circuit circuit, int i, int j) const
    {
        Candidate c;
        c.i = i;
        c.j = j;
        c.fraction = fractionOf(circuit, m_grid.n[i], m_grid.n[j]);
        c.ratio = m_k * (double(c.fraction.p) / double(c.fraction.q));
        // Kn p against Kd q where the double cannot tell.
        if (std::abs(c.ratio - 1) > kRatioError * (1 + c.ratio))
            c.side = c.ratio > 1 ? 1 : -1;
        else
            c.side = exactSide(c.fraction);
        c.offScale = std::abs(logMeasure(i, j) - m_logScale);
        return c;
    }

    // −1, 0 or 1 as a's result lies nearer the target than b's, as near or farther. On one side
    // of the target the fractions alone decide, exactly in small integers; across it, a's
    // quotient plus b's against 2, in double where that tells and else in K's integers.
    int nearness(const Candidate& a, const Candidate& b) const
    {
        if (a.side == 0 || b.side == 0)
            return a.side == b.side ? 0 : a.side == 0 ? -1 : 1;
        if (a.side == b.side) {
            const int larger =
                signOf(Wide(a.fraction.p) * b.fraction.q - Wide(b.fraction.p) * a.fraction.q);
            return a.side > 0 ? larger : -larger;
        }
        // Above the target, a is farther than b below it when the sum of the quotients is over 2.
        const double sum = a.ratio + b.ratio;
        int over = 0;
        if (std::abs(sum - 2) > kRatioError * (1 + sum))
            over = sum > 2 ? 1 : -1;
        else {
            const Wide p = Wide(a.fraction.p) * b.fraction.q + Wide(b.fraction.p) * a.fraction.q;
            const Wide q = Wide(a.fraction.q) * b.fraction.q * 2;
            over = compareProducts(m_kNumerator, Integer(p), m_kDenominator, Integer(q));
        }
        return a.side > 0 ? over : -over;
    }

    // Nearer S first, then the smaller R1, then the smaller R2.
    int placing(const Candidate& a, const Candidate& b) const
    {
        int order = 0;
        // Pairs of one R1, or of one sum, lie alike: only the others need S, of many digits.
        if (measureSquared(a.i, a.j) == measureSquared(b.i, b.j))
            order = 0;
        else if (std::abs(a.offScale - b.offScale) > 1e-9)
            order = a.offScale < b.offScale ? -1 : 1;
        else
            order = offScale(a, b);
        if (order != 0)
            return order;
        if (a.i != b.i)
            return a.i < b.i ? -1 : 1;
        return a.j < b.j ? -1 : a.j > b.j ? 1 : 0;
    }

    int whole(const Candidate& a, const Candidate& b) const
    {
        const int order = nearness(a, b);
        return order != 0 ? order : placing(a, b);
    }

    // K × p / q − 1, from K's integers: the target's and the source's digits never multiply
    // each other again.
    Exact deviationOf(const Candidate& c) const
    {
        return Exact::quotient(m_kNumerator * c.fraction.p - m_kDenominator * c.fraction.q,
                               m_kDenominator * c.fraction.q);
    }

private:
    // The side of the target of a result the double cannot place, worked out once for each of
    // the few results that lie so near it: K's integers may have thousands of digits, and every
    // pair of one ratio gives the same result.
    int exactSide(Fraction fraction) const
    {
        const Fraction key = reduced(fraction);
        for (const auto& [known, side] : m_sides) {
            if (known.p == key.p && known.q == key.q)
                return side;
        }
        const int side = compareProducts(m_kNumerator, key.p, m_kDenominator, key.q);
        m_sides.emplace_back(key, side);
        return side;
    }

    // log10 of what the size measures of the pair, in units of 10^base.
    double logMeasure(int i, int j) const
    {
        switch (m_size) {
        case PairSize::GeometricMean:
            return (m_grid.logN[i] + m_grid.logN[j]) / 2;
        case PairSize::Total:
            return std::log10(double(m_grid.n[i] + m_grid.n[j]));
        case PairSize::UpperResistor:
            return m_grid.logN[i];
        }
        return 0;
    }

    // The square of what the size measures, in units of 10^(2 × base).
    std::int64_t measureSquared(int i, int j) const
    {
        const std::int64_t n1 = m_grid.n[i], n2 = m_grid.n[j];
        switch (m_size) {
        case PairSize::GeometricMean:
            return n1 * n2;
        case PairSize::Total:
            return (n1 + n2) * (n1 + n2);
        case PairSize::UpperResistor:
            return n1 * n1;
        }
        return 0;
    }

    // |log(P / S²)| compared exactly, P the square of what the size measures: on one side of S²
    // the P nearer it, across it the one whose quotient with S² is smaller.
    int offScale(const Candidate& a, const Candidate& b) const
    {
        const Exact scale = Exact::powerOfTen(2 * m_grid.base);
        const Exact pa = Exact(measureSquared(a.i, a.j)) * scale;
        const Exact pb = Exact(measureSquared(b.i, b.j)) * scale;
        const int sideA = compare(pa, m_scaleSquared);
        const int sideB = compare(pb, m_scaleSquared);
        if (sideA == 0 || sideB == 0)
            return sideA == 0 && sideB == 0 ? 0 : sideA == 0 ? -1 : 1;
        if (sideA == sideB)
            return sideA > 0 ? compare(pa, pb) : compare(pb, pa);
        // Below S² a is nearer when S² / a < b / S², that is S⁴ < a × b.
        const Exact fourth = m_scaleSquared * m_scaleSquared;
        return sideA < 0 ? compare(fourth, pa * pb) : compare(pa * pb, fourth);
    }

    const Grid& m_grid;
    Exact m_scaleSquared;
    PairSize m_size;
    mutable std::vector<std::pair<Fraction, int>> m_sides;
    Integer m_kNumerator, m_kDenominator;
    double m_k = 0;
    double m_logScale = 0; // log10 S − base
};

Fraction keyOf(Candidate& c)
{
    if (!c.key)
        c.key = reduced(c.fraction);
    return *c.key;
}

Answer answerOf(const PairQuery& query, const Grid& grid, const PairOrder& order,
                const Candidate& c, const Exact& tolerance)
{
    Answer answer;
    answer.r1 = grid.standard[c.i];
    answer.r2 = grid.standard[c.j];
    const Exact r1 = answer.r1.exact();
    const Exact r2 = answer.r2.exact();
    const Exact under = Exact(1) - tolerance;
    const Exact over = Exact(1) + tolerance;
    // The source, which may have thousands of digits, times a factor of the pair's few.
    const auto ofSource = [&](const Exact& factor) { return query.source * factor; };
    switch (query.circuit) {
    case Circuit::SeriesDivider:
        // The output falls as R1 grows and rises as R2 grows.
        answer.result = ofSource(r2 / (r1 + r2));
        answer.low = ofSource(r2 * under / (r1 * over + r2 * under));
        answer.high = ofSource(r2 * over / (r1 * under + r2 * over));
        answer.current = ofSource(Exact(1) / (r1 + r2));
        break;
    case Circuit::Regulator:
        answer.result = ofSource((r1 + r2) / r1);
        answer.low = ofSource((r1 * over + r2 * under) / (r1 * over));
        answer.high = ofSource((r1 * under + r2 * over) / (r1 * under));
        answer.current = ofSource(Exact(1) / r1);
        break;
    case Circuit::Parallel:
        answer.result = r1 * r2 / (r1 + r2);
        answer.low = answer.result * under;
        answer.high = answer.result * over;
        break;
    }
    answer.deviation = order.deviationOf(c);
    return answer;
}

} // namespace

// What the searches of every series work out once from the query's numbers, each of which may
// have thousands of digits.
struct Shared {
    explicit Shared(const PairQuery& query)
        : perTarget((query.circuit == Circuit::Parallel ? Exact(1) : query.source) / query.target)
        , targetSquared(query.circuit == Circuit::Parallel ? query.target * query.target : Exact())
    {
    }
    Exact perTarget;     // the source, or 1 for a parallel total, by the target
    Exact targetSquared; // for a parallel total
};

namespace {

// The values a search takes for R1 and R2 together, edges included.
std::vector<StandardValue> valuesOf(const PairQuery& query, const Shared& shared, Series series)
{
    const Exact& s2 = query.scaleSquared;
    switch (query.size) {
    case PairSize::GeometricMean:
        return query.circuit == Circuit::Parallel
                   ? valuesBetween(series, shared.targetSquared, shared.targetSquared * Exact(100))
                   : valuesBetween(series, s2 / Exact(100), s2 * Exact(100));
    case PairSize::Total:
        return valuesBetween(series, s2 / Exact(1000000), s2 * Exact(2));
    case PairSize::UpperResistor:
        return valuesBetween(series, s2 / Exact(10000), s2 * Exact(10000));
    }
    return {};
}

// The least integer m with m² × unit ≥ square, or, rounding down, the greatest with m² × unit ≤
// square; for a positive square. Found from the logarithms, then made sure of exactly.
std::int64_t rootOf(const Exact& square, const Exact& unit, bool up)
{
    const double estimate = std::pow(10.0, (square.log10Magnitude() - unit.log10Magnitude()) / 2);
    auto m = std::int64_t(std::llround(std::min(estimate, 1e15)));
    const auto squared = [&](std::int64_t k) { return Exact(k) * Exact(k) * unit; };
    if (up) {
        while (m > 0 && squared(m - 1) >= square)
            --m;
        while (squared(m) < square)
            ++m;
    } else {
        while (m > 0 && squared(m) > square)
            --m;
        while (squared(m + 1) <= square)
            ++m;
    }
    return m;
}

// The size's bounds on a search's pairs, in units of the grid's 10^base, edges included: on R1,
// and on R1 + R2.
struct Bounds {
    std::int64_t lowR1 = 0, highR1 = std::numeric_limits<std::int64_t>::max();
    std::int64_t lowTotal = 0, highTotal = std::numeric_limits<std::int64_t>::max();
};

Bounds boundsOf(const PairQuery& query, const Grid& grid)
{
    Bounds bounds;
    if (query.size == PairSize::GeometricMean || grid.n.empty())
        return bounds;
    // From S / √2 to S × √2: the squares from S² / 2 to 2 S².
    const Exact unit = Exact::powerOfTen(2 * grid.base);
    const std::int64_t low = rootOf(query.scaleSquared / Exact(2), unit, true);
    const std::int64_t high = rootOf(query.scaleSquared * Exact(2), unit, false);
    if (query.size == PairSize::Total) {
        bounds.lowTotal = low;
        bounds.highTotal = high;
    } else {
        bounds.lowR1 = low;
        bounds.highR1 = high;
    }
    return bounds;
}

} // namespace

std::vector<Answer> answersOf(const PairQuery& query, const Shared& shared, Series series,
                              int count, const Exact& tolerance)
{
    if (count <= 0)
        return {};
    const bool parallel = query.circuit == Circuit::Parallel;
    const Grid grid = gridOf(valuesOf(query, shared, series));
    const PairOrder order(query, grid, shared.perTarget);
    const Bounds bounds = boundsOf(query, grid);

    // The answers so far by nearness, each with the best placed pair of its result. Those beyond
    // the count stay while they are as near as the last within it: which of them goes first is
    // known only once their pairs are all seen.
    std::vector<Candidate> best;
    const auto farther = [&](const Candidate& c, const Candidate& last) {
        return order.nearness(c, last) > 0;
    };
    // For one R1 the result rises with R2: the pairs nearest the target lie on either side of
    // where it crosses the target, and going outwards from there each pair lies farther than the
    // one before. Once a pair lies farther than the last answer within the count, so do all
    // beyond it on that side, now and at every later point of the search.
    const int values = int(grid.n.size());
    // Adds the pair unless it lies farther than the last answer within the count; false then.
    const auto consider = [&](int i, int j) {
        Candidate c = order.candidate(query.circuit, i, j);
        if (int(best.size()) >= count && farther(c, best[count - 1]))
            return false;
        const Fraction key = keyOf(c);
        const auto same = std::find_if(best.begin(), best.end(), [&](Candidate& b) {
            const Fraction other = keyOf(b);
            return other.p == key.p && other.q == key.q;
        });
        if (same != best.end()) {
            if (order.placing(c, *same) < 0)
                *same = c;
            return true;
        }
        best.insert(std::upper_bound(best.begin(), best.end(), c,
                                     [&](const Candidate& a, const Candidate& b) {
                                         return order.nearness(a, b) < 0;
                                     }),
                    c);
        while (int(best.size()) > count && farther(best.back(), best[count - 1]))
            best.pop_back();
        return true;
    };
    for (int i = 0; i < values; ++i) {
        if (grid.n[i] < bounds.lowR1 || grid.n[i] > bounds.highR1)
            continue;
        // The R2 the size takes with this R1: from first to end.
        int first = parallel ? i : 0;
        int end = values;
        if (query.size == PairSize::Total) {
            const auto at = [&](std::int64_t n) {
                return int(std::lower_bound(grid.n.begin(), grid.n.end(), n) - grid.n.begin());
            };
            first = std::max(first, at(bounds.lowTotal - grid.n[i]));
            end = at(bounds.highTotal - grid.n[i] + 1);
        }
        // The first R2 whose result is not below the target.
        int low = first, high = end;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (order.candidate(query.circuit, i, middle).side < 0)
                low = middle + 1;
            else
                high = middle;
        }
        for (int j = low; j < end && consider(i, j); ++j) {
        }
        for (int j = low - 1; j >= first && consider(i, j); --j) {
        }
    }
    std::sort(best.begin(), best.end(),
              [&](const Candidate& a, const Candidate& b) { return order.whole(a, b) < 0; });
    if (int(best.size()) > count)
        best.resize(count);

    std::vector<Answer> answers;
    for (const Candidate& c : best)
        answers.push_back(answerOf(query, grid, order, c, tolerance));
    return answers;
}

std::vector<Answer> bestAnswers(const PairQuery& query, Series series, int count,
                                const Exact& tolerance)
{
    return answersOf(query, Shared(query), series, count, tolerance);
}

std::vector<std::vector<Answer>> bestAnswersOfEach(const PairQuery& query,
                                                   const std::vector<Series>& series, int count,
                                                   const Exact& tolerance)
{
    const Shared shared(query);
    std::vector<std::vector<Answer>> answers;
    for (Series one : series)
        answers.push_back(answersOf(query, shared, one, count, tolerance));
    return answers;
}

Exact parallelScaleSquared(const Exact& total)
{
    return total * total * Exact(4);
}

} // namespace eseries
