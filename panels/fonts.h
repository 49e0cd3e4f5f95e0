// The two fonts of the window, resolved once and shared by every control.
#pragma once

#include <QFont>
#include <QStringList>

namespace panels {

// Captions of group boxes and buttons, and the labels that name no font of their own.
const QFont& windowFont();
// The entry fields and the labels drawn in the field font: "宋体" 12 points.
const QFont& fieldFont();
// The Song faces both fonts ask for, in the order they are preferred, "宋体" first.
const QStringList& songFamilies();

} // namespace panels
