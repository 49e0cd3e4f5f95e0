// The series voltage divider's handlers, over the texts of its four fields Txt(0) to Txt(3).
#pragma once

#include "fields/fieldtexts.h"
#include "handlers/handler.h"
#include "handlers/reading.h"

#include <QStringView>

namespace seriesdivider {

// The index of each quantity's field Txt and of the "?" button Cmd that fills it.
enum Quantity { Vin = 0, R1 = 1, R2 = 2, Vout = 3 };
constexpr int kQuantities = 4;

// The panel's worked example: 5 V over 1000 Ω and 2000 Ω, divided to 3.33 V.
inline constexpr const char16_t* kExampleTexts[kQuantities] = {u"5", u"1000", u"2000", u""};
inline constexpr fields::WorkedExample kExample{kExampleTexts, Vout, u"3.33"};

// Works out the target from the other three quantities and writes it into its field.
void Solve(fields::FieldTexts& fields, Quantity target);
// Exchanges the texts of R1 and R2, then works out Vout.
void Swap(fields::FieldTexts& fields);
// Puts a preset button's caption into Vin and moves on to R1.
void Preset(fields::FieldTexts& fields, QStringView caption);
// Enter in a field: works out Vout when Vin, R1 and R2 are filled, then moves on.
void Enter(fields::FieldTexts& fields, Quantity field);

// How the solves read a field's number, for the menus to read it alike.
inline constexpr handlers::NumberReading kReading = handlers::readLenient;

// The menu of Txt(3): the best standard pairs of R1 and R2 for the Vout it holds, from Vin,
// around the resistors already filled in, else around kPairScale.
inline constexpr double kPairScale = 10000;
handlers::Submenu standardPairs(const fields::FieldTexts& fields,
                                const handlers::MenuOptions& options);

} // namespace seriesdivider
