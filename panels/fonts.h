// The two fonts of the window, resolved once and shared by every control.
#pragma once

#include <QFont>

namespace panels {

// Captions of group boxes and buttons, and the labels that name no font of their own.
const QFont& WindowFont();
// The entry fields and the labels drawn in the field font: "宋体" 12 points.
const QFont& FieldFont();

} // namespace panels
