// The fields' menus of standard values, built from a panel's field texts: the nearest standard
// values of a resistor, two standard parts for it, and the best standard pairs for a target.
#pragma once

#include "eseries/exact.h"
#include "eseries/pairs.h"
#include "fields/fieldtexts.h"
#include "handlers/handler.h"
#include "handlers/reading.h"

#include <QString>

namespace handlers {

inline constexpr int kPairsPerSeries = 5;

// The tolerances a pair list offers for its ranges, in tenths of a percent: 0.1 % to 5 %
// (MenuOptions::tolerance is an index into them).
inline constexpr int kTolerancePerMille[] = {1, 5, 10, 20, 50};

// The sizes a pair list offers besides that of the resistors filled in: for the divider and the
// parallel total a total R1 + R2, for the regulator a current through R1 (MenuOptions::size is
// 1 + an index into them).
inline constexpr int kPairTotalOhms[] = {1000, 10000, 100000, 1000000};
inline constexpr int kPairCurrentMilliamperes[] = {1, 2, 5, 10};

// The series the options list, in kAllSeries' order.
std::vector<eseries::Series> listedSeries(const MenuOptions& options);

// The number exactly, from its digits. Defined for a number within a single's range.
eseries::Exact exactOf(const fields::DecimalNumber& number);

// A field's number for a menu, read as its panel reads it, or why there is none: the field is
// empty, its panel would refuse its text, or the number lies beyond a single's range at either
// end (zero is within it).
struct MenuNumber {
    enum Missing { None, Empty, Refused, OutOfRange } missing = None;
    fields::NoResult refused = fields::NoResult::None;
    eseries::Exact exact;
};
MenuNumber menuNumber(const fields::FieldTexts& fields, int field, NumberReading read);
// Why a pair list cannot use the number, for the quantity named: "请先填入 Vin",
// "Vref 数值超出范围" (the panel's own reason), "Vin 超出范围".
QString missingNumber(const MenuNumber& number, const QString& name);

// Each of the menus below lists the series the options list, and ends with the choice of them.

// "标准阻值": the standard values of each series just below and just above the resistance the
// field holds; choosing one writes it into the field as if typed.
Submenu nearestValues(const fields::FieldTexts& fields, int field, NumberReading read,
                      const MenuOptions& options = {});

// "两只组合": for each series the best two standard values in series and in parallel for the
// resistance, where they come nearer than one, the series' nearest single value lies farther than
// the tolerance chosen and the second part changes the first by more than it; choosing one
// writes the value they give into the field as if typed.
Submenu combinations(const fields::FieldTexts& fields, int field, NumberReading read,
                     const MenuOptions& options = {});

// "标准阻值组合": five answers of each series for the query, each with what an engineer checks
// next in its description, then the choices of tolerance and of size; choosing an answer writes
// R1 and R2 into their fields as if typed, in one step, and leaves the target's field as it is:
// what the pair gives is told beside it. The query's size is the options' own where they choose
// one: a total R1 + R2 (PairSize::Total), or for the regulator R1 = Vref / I
// (PairSize::UpperResistor).
Submenu standardPairs(const eseries::PairQuery& query, const MenuOptions& options, int r1Field,
                      int r2Field, int targetField);
// The choice of the tolerance a list assumes, "容差 0.1%" to "容差 5%", as one group of options
// with the one held checked; the pair lists and "容差范围" offer the same.
void addToleranceChoice(std::vector<MenuEntry>& entries, const MenuOptions& options);
// The same submenu, disabled: the inputs do not allow a search, and why.
Submenu noStandardPairs(const QString& needed);

// S² of a search: the product of the two resistors where both hold positive numbers, the square
// of the one that does where one does, else the square of the fallback. Needed only where the
// options size the search by the resistors filled in (MenuOptions::size 0).
eseries::Exact resistorScaleSquared(const fields::FieldTexts& fields, int r1Field, int r2Field,
                                    NumberReading read, double fallback);

} // namespace handlers
