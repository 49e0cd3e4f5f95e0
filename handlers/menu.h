// The fields' menus of standard values, built from a panel's field texts: the nearest standard
// values of a resistor, and the best standard pairs for a target.
#pragma once

#include "eseries/pairs.h"
#include "fields/fieldtexts.h"
#include "handlers/handler.h"

#include <QString>

#include <optional>

namespace handlers {

inline constexpr int kPairsPerSeries = 5;

// "标准阻值": the standard values of each series just below and just above the resistance the
// field holds; choosing one writes it into the field as if typed.
Submenu nearestValues(const fields::FieldTexts& fields, int field);

// "标准阻值组合": five pairs of each series for the search; choosing one writes R1 and R2 into
// their fields as if typed, then solves the target with them.
Submenu standardPairs(const eseries::PairSearch& search, int r1Field, int r2Field,
                      Handler solveTarget);
// The same submenu, disabled: the inputs do not allow a search, and why.
Submenu noStandardPairs(const QString& needed);

// A field's number as a solve reads it: LenientNumber after StripSpaces. Empty for a field
// that holds nothing but spaces, and for a number whose size a single cannot hold.
std::optional<double> fieldNumber(const fields::FieldTexts& fields, int field);
// Why fieldNumber gave nothing: "请先填入 Vin" or "Vin 超出范围", for the quantity named.
QString missingNumber(const fields::FieldTexts& fields, int field, const QString& name);
// The S of the search: the geometric mean of the two resistors where both hold positive
// numbers, the one that does where one does, else the fallback.
double resistorScale(const fields::FieldTexts& fields, int r1Field, int r2Field, double fallback);

// The deviation as a signed percentage with two decimals: "+7.07%", "−2.49%".
QString percentText(double fraction);
// A measured value with four significant digits and no exponent: "3.333", "1031", "0.01234".
QString significantText(double value, int digits = 4);

} // namespace handlers
