// The adjustable regulator's handlers, over the texts of its fields TxtJZ, TxtR1, TxtR2, TxtVOut.
#pragma once

#include "fields/fieldtexts.h"
#include "handlers/handler.h"
#include "handlers/reading.h"

namespace regulator {

// The index of each quantity's field: the reference voltage TxtJZ, the divider's upper and
// lower resistors TxtR1 and TxtR2, and the output voltage TxtVOut.
enum Quantity { Vref = 0, R1 = 1, R2 = 2, Vout = 3 };
constexpr int kQuantities = 4;

// The panel's worked example: 1.25 V over 240 Ω and 720 Ω sets the output to 5 V.
inline constexpr const char16_t* kExampleTexts[kQuantities] = {u"1.25", u"240", u"720", u""};
inline constexpr fields::WorkedExample kExample{kExampleTexts, Vout, u"5."};

// Works out R1, R2 or Vout from Vref and the other two and writes it into its field; when
// there is no finite result the field keeps its text and the reason is reported instead.
void Solve(fields::FieldTexts& fields, Quantity target);
// Enter in TxtR1, TxtR2 or TxtVOut: moves on to the next of the three.
void Enter(fields::FieldTexts& fields, Quantity field);

// How the solves read a field's number, for the menus to read it alike: in doubles, a number
// beyond their range refused.
inline constexpr handlers::NumberReading kReading = handlers::readLenientDouble;

// The menu of TxtVOut: the best standard pairs of R1 and R2 for the Vout it holds, from
// Vref, around the resistors already filled in, else around kPairScale.
inline constexpr double kPairScale = 240;
handlers::Submenu standardPairs(const fields::FieldTexts& fields,
                                const handlers::MenuOptions& options);

} // namespace regulator
