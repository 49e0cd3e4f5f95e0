// "容差范围": the least and greatest result the typed values give with the resistors anywhere
// within their tolerance, exactly, for the field a "?" fills.
#pragma once

#include "eseries/exact.h"
#include "fields/fieldtexts.h"
#include "handlers/handler.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace handlers {

// The regulator's reference, within ±1 % of the typed value, and its adjust pin's current, from
// 0 to 120 µA, as a 1117 or a 1084 gives them.
inline constexpr int kReferencePerMille = 10;
inline constexpr int kAdjustMicroamperes = 120;
// The most significant digits a value of a range may have: far beyond what a tolerance leaves
// meaningful, and what keeps the exact corners well within a frame.
inline constexpr std::size_t kRangeDigits = 100;

// A result as numerator ÷ denominator, each of degree at most one in every quantity varied.
struct Ratio {
    eseries::Exact numerator, denominator;
};

// A quantity varied from low to high, by its index among the values.
struct Spread {
    int quantity;
    eseries::Exact low, high;
};

// The result at the values, and its least and greatest while each spread quantity lies anywhere
// in its spread. A function of degree at most one in x above and below is (a + bx) ÷ (c + dx),
// whose slope (bc − ad) ÷ (c + dx)² keeps its sign while c + dx keeps its own: so where the
// denominator is nowhere zero the result is monotonic in each quantity, and its extremes lie at
// corners, each quantity at one end. The denominator is of degree one in each quantity as well:
// it is nowhere zero exactly where it has one sign at every corner. Else the result is unbounded,
// or, with a zero denominator at the values themselves, there is none.
struct Range {
    enum Fault { None, ZeroDivisor, Unbounded } fault = None;
    eseries::Exact nominal, low, high;
};
using Formula = std::function<Ratio(const std::vector<eseries::Exact>& values)>;
Range rangeOf(Formula formula, const std::vector<eseries::Exact>& values,
              const std::vector<Spread>& spreads);

// The submenu "容差范围" of a field a "?" fills, as that panel's solve reads the other fields:
// where they allow a solve, the result's range with the resistors at the panel's tolerance, the
// other values as typed, and, for the regulator, also with its reference at ±1 % and then its
// adjust pin's current from 0 to 120 µA; then the choice of tolerance. Else disabled, saying
// why, also where a value has more than kRangeDigits significant digits. Choosing a range
// changes nothing. The field is the index of seriesdivider::Quantity,
// parallelresistors::Quantity, nodevoltage::Quantity or regulator::Quantity (not Vref).
Submenu dividerToleranceRange(const fields::FieldTexts& fields, const MenuOptions& options,
                              int target);
Submenu parallelToleranceRange(const fields::FieldTexts& fields, const MenuOptions& options,
                               int target);
Submenu nodeToleranceRange(const fields::FieldTexts& fields, const MenuOptions& options,
                           int target);
Submenu regulatorToleranceRange(const fields::FieldTexts& fields, const MenuOptions& options,
                                int target);

} // namespace handlers
