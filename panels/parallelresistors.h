// The parallel resistors' handlers, over the texts of its three fields TR(0) to TR(2).
#pragma once

#include "fields/fieldtexts.h"

namespace parallelresistors {

// The index of each quantity's field TR and of the "?" button CmdR that fills it.
enum Quantity { R1 = 0, R2 = 1, RTotal = 2 };
constexpr int kQuantities = 3;

// Works out quantity i from the other two and writes it into TR(i).
void Solve(fields::FieldTexts& TR, int i);
// Enter in TR(i): moves on to the next field, nothing else.
void Enter(fields::FieldTexts& TR, int i);

} // namespace parallelresistors
