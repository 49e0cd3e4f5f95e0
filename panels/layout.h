// The row types of a panel's layout tables; every position and size is in twips.
#pragma once

#include "fields/fieldtexts.h"
#include "handlers/reading.h"

#include <QRect>
#include <QRgb>

#include <span>

namespace panels {

// Twips are 1/1440 inch: 15 make one logical pixel at 96 dots per inch.
constexpr int kTwipsPerPixel = 15;

// 0 stands for the toolkit's own colour (real colours carry an opaque alpha).
constexpr QRgb kDefaultColour = 0;
constexpr QRgb kBlack = qRgb(0x00, 0x00, 0x00);
constexpr QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
constexpr QRgb kRed = qRgb(0xFF, 0x00, 0x00);
constexpr QRgb kLightGreen = qRgb(0xC0, 0xFF, 0xC0);
constexpr QRgb kLightYellow = qRgb(0xFF, 0xFF, 0xC0);

// A control's place in its panel's Tab order counts from 0 for the panel's first control.
// The name a screen reader announces says what the control holds or does, with its quantity;
// where a quantity comes back in another panel, the name starts with its panel's caption, so
// that every name in the window is heard once.
struct FieldRow {
    const char* name;
    const char16_t* text; // the text the field starts with
    int left, top, width, height;
    // Fixed in pairs: a fixed background has black text and black text a white background,
    // so that a dark desktop palette cannot put light text on a light field or dark on dark.
    QRgb background, textColour;
    bool clearedByReset;
    int tab;
    // A resistance: its menu offers the nearest standard values, "标准阻值".
    bool resistor;
    const char16_t* accessibleName;
};

// The solves column of a button that works out no quantity.
constexpr int kNoSolve = -1;

struct ButtonRow {
    const char* name;
    const char16_t* caption;
    int left, top, width, height;
    int tab;
    int solves; // the index of the field whose quantity a "?" button works out
    const char16_t* accessibleName;
};

struct LineRow {
    const char* name;
    int x1, y1, x2, y2;
    int width; // in logical pixels
    QRgb colour;
};

enum class ShapeKind { Rectangle, Circle };

// A shape's fill in the drawing colour, the palette's window text (black by default), so that
// the dots stay visible on a dark panel as the lines do. Not a real colour: its alpha is not
// opaque.
constexpr QRgb kDrawingColour = qRgba(0x00, 0x00, 0x00, 0x01);

struct ShapeRow {
    const char* name;
    ShapeKind kind;
    int left, top, width, height;
    int border; // in logical pixels
    QRgb fill;  // kDefaultColour: not filled; kDrawingColour, or a fixed colour
};

enum class LabelFont { Window, Field };

struct LabelRow {
    const char* name;
    const char16_t* caption;
    int left, top;
    int width, height; // grown to the caption where a face draws it larger
    LabelFont font;
    bool opaque; // filled with the panel's colour behind the caption
};

// Everything inside one panel, read by the loops that create, place and draw it, the worked
// example of its handlers over the texts of its fields, and how they read a field's number.
struct PanelLayout {
    std::span<const FieldRow> fields;
    std::span<const ButtonRow> buttons;
    std::span<const LineRow> lines;
    std::span<const ShapeRow> shapes;
    std::span<const LabelRow> labels;
    fields::WorkedExample example;
    handlers::NumberReading reading;
};

// What the tables lack or contradict: a tab place given twice or left out, a control without a
// name for screen readers, a solve of no field, an example that does not fit. Empty for tables
// that are whole.
QStringList layoutFaults(const PanelLayout& layout);

// A rectangle in twips as logical pixels, rounded to the nearest pixel.
QRect toPixels(int left, int top, int width, int height);

} // namespace panels
