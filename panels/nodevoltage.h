// The three-branch node voltage panel's handlers, over the texts of its six fields.
#pragma once

#include "fields/fieldtexts.h"

namespace nodevoltage {

// The index of each quantity's field and of the "?" button that fills it.
enum Quantity { TV1 = 0, TV2 = 1, TV3 = 2, TR1 = 3, TR2 = 4, TR3 = 5 };
constexpr int kQuantities = 6;

// Removes the spaces from all six fields, then tells whether the five other than the
// target are all filled. Called by Solve only.
bool CheckE(fields::FieldTexts& T, int target);
// Works out the target quantity from the other five and writes it into its field; writes
// nothing, and tells why, when there is no result.
void Solve(fields::FieldTexts& T, int target);
// Enter in field i: moves on to the next field of the cycle.
void Enter(fields::FieldTexts& T, int i);

} // namespace nodevoltage
