// The three-branch node voltage panel's handlers, over the texts of its six fields.
#pragma once

#include "fields/fieldtexts.h"
#include "handlers/reading.h"

namespace nodevoltage {

// The index of each quantity's field and of the "?" button that fills it: TV1, TV2, TV3,
// TR1, TR2 and TR3, filled by CmdV1, CmdV2, CmdV3, CmdR1, CmdR2 and CmdR3.
enum Quantity { V1 = 0, V2 = 1, V3 = 2, R1 = 3, R2 = 4, R3 = 5 };
constexpr int kQuantities = 6;

// The panel's worked example: 12 V through 2 Ω and 6 V through 3 Ω, with 6 Ω to ground,
// hold the node at 8 V.
inline constexpr const char16_t* kExampleTexts[kQuantities] = {u"12", u"6", u"", u"2", u"3", u"6"};
inline constexpr fields::WorkedExample kExample{kExampleTexts, V3, u"8."};

// Removes the spaces from all six fields, then tells whether the five other than the
// target are all filled. Called by Solve only.
bool CheckE(fields::FieldTexts& fields, Quantity target);
// Works out the target from the other five quantities and writes it into its field; writes
// nothing, and tells why, when there is no result.
void Solve(fields::FieldTexts& fields, Quantity target);
// Enter in a field: moves on to the next field of the cycle.
void Enter(fields::FieldTexts& fields, Quantity field);

// How the solves read a field's number, for the menus to read it alike.
inline constexpr handlers::NumberReading kReading = handlers::readStrict;

} // namespace nodevoltage
