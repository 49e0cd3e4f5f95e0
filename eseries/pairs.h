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

// What a pair must give, from the numbers exactly as the fields hold them.
struct PairQuery {
    Circuit circuit;
    Exact target;       // the output voltage or the total resistance asked for, above 0
    Exact source;       // Vin or Vref, above 0; unused for a parallel total
    Exact scaleSquared; // S², where S is the size of resistor the user has chosen so far
};

// One answer: a result that pairs of standard values give, shown with one pair that gives it.
struct Answer {
    StandardValue r1, r2;
    Exact result;    // what the pair gives
    Exact deviation; // (result − target) / target
    Exact low, high; // the result's worst case with each resistor off by up to the tolerance
    Exact current;   // in amperes: through the divider, through R1 of the regulator; 0 in parallel
};

// The count different results of the series' pairs nearest the target, the nearest first. The
// pairs: both resistors between S / 10 and S × 10; for a parallel total both between the total
// and ten times it, R1 ≤ R2. Results equally near go first to the one whose pair lies nearest S
// (the geometric mean of R1 and R2, on a log scale), then to the smaller R1, then the smaller R2;
// of the pairs that give one result, the same order picks the one shown. All of it is exact:
// equal results are a ratio of integers times powers of ten, and nothing is cut off.
std::vector<Answer> bestAnswers(const PairQuery& query, Series series, int count,
                                const Exact& tolerance);

// bestAnswers for each series, in kAllSeries' order, the work on the query's numbers done once.
std::vector<std::vector<Answer>> bestAnswersOfEach(const PairQuery& query, int count,
                                                   const Exact& tolerance);

// S² for a parallel total: S is twice the total.
Exact parallelScaleSquared(const Exact& total);

} // namespace eseries
