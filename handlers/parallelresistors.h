// The parallel resistors' handlers, over the texts of its three fields TR(0) to TR(2).
#pragma once

#include "fields/fieldtexts.h"
#include "handlers/handler.h"
#include "handlers/reading.h"

namespace parallelresistors {

// The index of each quantity's field TR and of the "?" button CmdR that fills it.
enum Quantity { R1 = 0, R2 = 1, RTotal = 2 };
constexpr int kQuantities = 3;

// The panel's worked example: 220 Ω and 330 Ω in parallel make 132 Ω.
inline constexpr const char16_t* kExampleTexts[kQuantities] = {u"220", u"330", u""};
inline constexpr fields::WorkedExample kExample{kExampleTexts, RTotal, u"132."};

// Works out the target from the other two quantities and writes it into its field.
void Solve(fields::FieldTexts& fields, Quantity target);
// Enter in a field: moves on to the next field, nothing else.
void Enter(fields::FieldTexts& fields, Quantity field);

// How the solves read a field's number, for the menus to read it alike.
inline constexpr handlers::NumberReading kReading = handlers::readLenient;

// The last entry of the menu of TR(2), after those of a resistor: the best standard pairs
// R1 ≤ R2 for the total it holds, both between the total and ten times it.
handlers::Submenu standardPairs(const fields::FieldTexts& fields,
                                const handlers::MenuOptions& options);

} // namespace parallelresistors
