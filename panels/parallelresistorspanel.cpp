// The parallel resistors panel "并联电阻": its controls, schematic and bindings.
#include "panels/parallelresistorspanel.h"

#include "handlers/parallelresistors.h"
#include "handlers/tolerancerange.h"

namespace panels {

namespace {

using namespace parallelresistors;

// clang-format counts a Chinese character by its three bytes, not the two columns it takes, and
// would shift every column after one: these tables are aligned by hand.
// clang-format off

// The field at index i holds quantity i of parallelresistors::Quantity.
constexpr FieldRow kFields[] = {
  // name     text left top   width height background     text colour     reset tab resistor accessible name
    {"TR(0)", u"", 720, 2400, 1455, 375,  kDefaultColour, kDefaultColour, true, 0,  true,    u"并联电阻 R1"},
    {"TR(1)", u"", 720, 2820, 1455, 375,  kDefaultColour, kDefaultColour, true, 1,  true,    u"并联电阻 R2"},
    {"TR(2)", u"", 720, 3240, 1455, 375,  kLightGreen,    kBlack,         true, 2,  true,    u"并联总电阻 R总"},
};

constexpr ButtonRow kButtons[] = {
  // name       caption      left  top   width height tab solves  accessible name
    {"CmdR(0)", u"? R1(Ω)",  2280, 2400, 1215, 375,   3,  R1,     u"并联电阻 求 R1"},
    {"CmdR(1)", u"? R2(Ω)",  2280, 2820, 1215, 375,   4,  R2,     u"并联电阻 求 R2"},
    {"CmdR(2)", u"? R总(Ω)", 2280, 3240, 1215, 375,   5,  RTotal, u"求 R总"},
};

constexpr LineRow kLines[] = {
  // name      x1   y1    x2    y2    width colour
    {"Line14", 300, 480,  1560, 480,  1, kDefaultColour},
    {"Line13", 300, 2160, 1560, 2160, 1, kDefaultColour},
    {"Line9",  300, 840,  300,  480,  1, kDefaultColour},
    {"Line10", 900, 840,  900,  480,  1, kDefaultColour},
    {"Line11", 300, 1800, 300,  2160, 1, kDefaultColour},
    {"Line12", 900, 1800, 900,  2160, 1, kDefaultColour},
};

constexpr ShapeRow kShapes[] = {
  // name         kind                  left  top   width height border fill
    {"Shape4",    ShapeKind::Rectangle, 160,  840,  255, 975, 1, kDefaultColour},
    {"Shape5",    ShapeKind::Rectangle, 765,  840,  255, 975, 1, kDefaultColour},
    {"Shape3(2)", ShapeKind::Circle,    1560, 360,  255, 255, 1, kRed          },
    {"Shape3(3)", ShapeKind::Circle,    1560, 2040, 255, 255, 1, kRed          },
    {"Shape3(5)", ShapeKind::Circle,    860,  430,  105, 105, 1, kDrawingColour},
    {"Shape3(6)", ShapeKind::Circle,    855,  2100, 105, 105, 1, kDrawingColour},
};

constexpr LabelRow kLabels[] = {
  // name         caption     left  top   width height font               opaque
    {"Label1(3)", u"R1",      230,  1320, 180,  180,   LabelFont::Window, false},
    {"Label1(2)", u"R2",      800,  1320, 180,  180,   LabelFont::Window, false},
    {"Label3",    u"R总值",   1920, 1200, 570,  180,   LabelFont::Window, false},
};

// clang-format on

constexpr PanelLayout kLayout{kFields, kButtons, kLines, kShapes, kLabels, kExample, kReading};

} // namespace

const PanelLayout& ParallelResistorsPanel::layout()
{
    return kLayout;
}

ParallelResistorsPanel::ParallelResistorsPanel(QWidget* parent)
    : Panel(parent, kLayout)
{
    onSolve([](fields::FieldTexts& fields, int i) { Solve(fields, Quantity(i)); });
    for (int i = 0; i < kQuantities; ++i)
        onEnter(i, [i](fields::FieldTexts& fields) { Enter(fields, Quantity(i)); });
    onMenu(RTotal, standardPairs);
    onSolvedFieldMenu(handlers::parallelToleranceRange);
}

} // namespace panels
