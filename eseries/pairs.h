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

struct PairSearch {
    Circuit circuit;
    double target; // the output voltage or the total resistance asked for
    double source; // Vin or Vref; unused for a parallel total
    double scale;  // S: the size of resistor the user has chosen so far
};

struct Pair {
    StandardValue r1, r2;
    double result;    // what the pair gives
    double deviation; // (result − target) / target
    double low, high; // the result's worst case with resistors of 1 % tolerance
    double current;   // through the divider, in amperes; 0 for a parallel total
};

// The pairs of the series nearest the target, the nearest first, at most count of them. Every
// pair of standard values of the series is tried: both resistors between S / 10 and S × 10,
// for a parallel total both between the total and ten times it (R1 ≤ R2), S twice the total.
// Pairs equally near go first to the one whose geometric mean lies nearest S.
std::vector<Pair> bestPairs(const PairSearch& search, Series series, int count);

// The search's S for a parallel total.
constexpr double parallelScale(double total)
{
    return 2 * total;
}

} // namespace eseries
