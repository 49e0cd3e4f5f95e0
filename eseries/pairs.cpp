// The best pairs of standard resistors for a divider's output or a parallel total.
#include "eseries/pairs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eseries {

namespace {

constexpr double kTolerance = 0.01;
// Deviations that agree to this part of the target are equal: 12 k/22 k and 1.2 k/2.2 k give
// the same ratio, yet their doubles may differ in the last bit.
constexpr double kEqualDeviation = 1e-12;

// The circuit's result, and its least and greatest value with each resistor off by up to
// the tolerance in either direction.
double resultOf(Circuit circuit, double source, double r1, double r2)
{
    switch (circuit) {
    case Circuit::SeriesDivider:
        return source * r2 / (r1 + r2);
    case Circuit::Regulator:
        return source * (r1 + r2) / r1;
    case Circuit::Parallel:
        return r1 * r2 / (r1 + r2);
    }
    return 0;
}

void worstCase(Circuit circuit, double source, double r1, double r2, double& low, double& high)
{
    const double under = 1 - kTolerance;
    const double over = 1 + kTolerance;
    switch (circuit) {
    case Circuit::SeriesDivider:
    case Circuit::Regulator: {
        // The output falls as R1 grows and rises as R2 grows, in both circuits.
        const double a = resultOf(circuit, source, r1 * over, r2 * under);
        const double b = resultOf(circuit, source, r1 * under, r2 * over);
        low = std::min(a, b);
        high = std::max(a, b);
        return;
    }
    case Circuit::Parallel: {
        low = resultOf(circuit, source, r1 * under, r2 * under);
        high = resultOf(circuit, source, r1 * over, r2 * over);
        return;
    }
    }
}

double currentOf(Circuit circuit, double source, double r1, double r2)
{
    switch (circuit) {
    case Circuit::SeriesDivider:
        return source / (r1 + r2);
    case Circuit::Regulator:
        return source / r1;
    case Circuit::Parallel:
        return 0;
    }
    return 0;
}

struct Candidate {
    int r1, r2;            // indices into the values
    std::int64_t nearness; // the deviation in steps of kEqualDeviation
    double offScale;       // |ln(√(R1 × R2) / S)|
};

} // namespace

std::vector<Pair> bestPairs(const PairSearch& search, Series series, int count)
{
    if (count <= 0)
        return {};
    const bool parallel = search.circuit == Circuit::Parallel;
    const double low = parallel ? search.target : search.scale / 10;
    const double high = parallel ? search.target * 10 : search.scale * 10;
    // Only values the fields can hold: a single's range bounds the search at its edges.
    std::vector<StandardValue> standard;
    std::vector<double> values;
    for (const StandardValue& v : valuesBetween(series, low, high)) {
        const double value = v.value();
        if (isInSingleRange(value)) {
            standard.push_back(v);
            values.push_back(value);
        }
    }

    // ln √(R1 × R2) / S as half the sum of the logarithms, each taken once.
    std::vector<double> logs;
    for (double v : values)
        logs.push_back(std::log(v));
    const double logScale = std::log(search.scale);

    const auto nearer = [](const Candidate& a, const Candidate& b) {
        if (a.nearness != b.nearness)
            return a.nearness < b.nearness;
        if (a.offScale != b.offScale)
            return a.offScale < b.offScale;
        return a.r1 != b.r1 ? a.r1 < b.r1 : a.r2 < b.r2;
    };
    // The best so far, nearest first; a pair no nearer than the last is passed over at once.
    std::vector<Candidate> best;
    for (int i = 0; i < int(values.size()); ++i) {
        for (int j = parallel ? i : 0; j < int(values.size()); ++j) {
            const double result = resultOf(search.circuit, search.source, values[i], values[j]);
            const double deviation = std::abs(result - search.target) / search.target;
            if (!std::isfinite(deviation))
                continue;
            const Candidate candidate{i, j,
                                      std::llround(std::min(deviation, 1e6) / kEqualDeviation),
                                      std::abs((logs[i] + logs[j]) / 2 - logScale)};
            if (int(best.size()) == count && !nearer(candidate, best.back()))
                continue;
            best.insert(std::upper_bound(best.begin(), best.end(), candidate, nearer), candidate);
            if (int(best.size()) > count)
                best.pop_back();
        }
    }

    std::vector<Pair> pairs;
    for (const Candidate& chosen : best) {
        const double r1 = values[chosen.r1];
        const double r2 = values[chosen.r2];
        Pair pair{standard[chosen.r1],
                  standard[chosen.r2],
                  resultOf(search.circuit, search.source, r1, r2),
                  0,
                  0,
                  0,
                  currentOf(search.circuit, search.source, r1, r2)};
        pair.deviation = (pair.result - search.target) / search.target;
        worstCase(search.circuit, search.source, r1, r2, pair.low, pair.high);
        pairs.push_back(pair);
    }
    return pairs;
}

} // namespace eseries
