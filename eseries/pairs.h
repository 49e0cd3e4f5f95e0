// The best pairs of standard resistors for a divider's output or a parallel total.
#pragma once

#include "eseries/series.h"

#include <vector>

namespace eseries {

// What the pair sets, from its two resistors R1 and R2 and the circuit's source:
enum class Circuit {
    SeriesDivider, // Vout = Vin × R2 / (R1 + R2); the source is Vin
    Regulator,     // Vout = Vref × (R1 + R2) / R1; the source is Vref
    Parallel,      // R总 = R1 × R2 / (R1 + R2); no source
};

// What the size S of a search measures of a pair, and which pairs it searches (S > 0):
enum class PairSize {
    // The geometric mean √(R1 × R2): both resistors between S / 10 and S × 10. For a parallel
    // total, both between the total and ten times it, R1 ≤ R2, with S twice the total.
    GeometricMean,
    // The total R1 + R2: from S / √2 to S × √2, each resistor at least S / 1000; R1 ≤ R2 for a
    // parallel total.
    Total,
    // R1 (for the regulator, Vref by the current through R1): R1 from S / √2 to S × √2, R2 from
    // S / 100 to S × 100.
    UpperResistor,
};

// What a pair must give, from the numbers exactly as the fields hold them.
struct PairQuery {
    Circuit circuit;
    Exact target;       // the output voltage or the total resistance asked for, above 0
    Exact source;       // Vin or Vref, above 0; unused for a parallel total
    Exact scaleSquared; // S², where S is the size of pair asked for
    PairSize size = PairSize::GeometricMean;
};

// One answer: a result that pairs of standard values give, shown with one pair that gives it.
struct Answer {
    StandardValue r1, r2;
    Exact result;    // what the pair gives
    Exact deviation; // (result − target) / target
    Exact low, high; // the result's worst case with each resistor off by up to the tolerance
    Exact current;   // in amperes: through the divider, through R1 of the regulator; 0 in parallel
};

// The count different results of the series' pairs nearest the target, the nearest first, of
// the pairs the query's size takes, every edge included. Results equally near go first to the
// one whose pair lies nearest S (what the size measures of it, on a log scale), then to the
// smaller R1, then the smaller R2;
// of the pairs that give one result, the same order picks the one shown. All of it is exact:
// equal results are a ratio of integers times powers of ten, and nothing is cut off.
std::vector<Answer> bestAnswers(const PairQuery& query, Series series, int count,
                                const Exact& tolerance);

// bestAnswers for each of the series, in their order, the work on the query's numbers done once.
std::vector<std::vector<Answer>> bestAnswersOfEach(const PairQuery& query,
                                                   const std::vector<Series>& series, int count,
                                                   const Exact& tolerance);

// S² for a parallel total: S is twice the total.
Exact parallelScaleSquared(const Exact& total);

} // namespace eseries
