// The adjustable regulator panel "117调压": its controls, schematic and bindings.
#include "panels/regulatorpanel.h"

#include "handlers/regulator.h"
#include "handlers/tolerancerange.h"

#include <string_view>

namespace panels {

namespace {

using namespace regulator;

// clang-format counts a Chinese character by its three bytes, not the two columns it takes, and
// would shift every column after one: these tables are aligned by hand.
// clang-format off

// The field at index i holds quantity i of regulator::Quantity.
constexpr FieldRow kFields[] = {
  // name       text     left  top   width height background    text colour reset  tab resistor accessible name
    {"TxtJZ",   u"1.25", 2760, 720,  735,  375,  kWhite,       kBlack,     false, 3,  false,   u"基准电压 Vref"},
    {"TxtR1",   u"",     60,   1920, 1215, 375,  kWhite,       kBlack,     true,  5,  true,    u"117调压 上电阻 R1"},
    {"TxtR2",   u"",     60,   2760, 1215, 375,  kWhite,       kBlack,     true,  4,  true,    u"117调压 下电阻 R2"},
    {"TxtVOut", u"",     2280, 2340, 1215, 375,  kLightYellow, kBlack,     true,  6,  false,   u"117调压 输出电压 Vout"},
};

constexpr ButtonRow kButtons[] = {
  // name         caption left  top   width height tab solves accessible name
    {"CmdVOut",   u"?",   2280, 1920, 375,  375,   0,  Vout,  u"117调压 求 Vout"},
    {"CmdVOutR1", u"?",   60,   1500, 375,  375,   2,  R1,    u"117调压 求 R1"},
    {"CmdVOutR2", u"?",   60,   2340, 375,  375,   1,  R2,    u"117调压 求 R2"},
};

static_assert(std::string_view(kFields[Vref].name) == "TxtJZ");
static_assert(std::string_view(kFields[R1].name) == "TxtR1");
static_assert(std::string_view(kFields[R2].name) == "TxtR2");
static_assert(std::string_view(kFields[Vout].name) == "TxtVOut");

constexpr LineRow kLines[] = {
  // name         x1    y1    x2    y2    width colour
    {"Line31",    1440, 1320, 1440, 1800, 2, kDefaultColour},
    {"Line32",    1440, 2280, 1440, 2640, 2, kDefaultColour},
    {"Line33",    1440, 3120, 1440, 3480, 2, kDefaultColour},
    {"Line26(1)", 1320, 3480, 1560, 3480, 2, kDefaultColour},
    {"Line20(1)", 1320, 3480, 1440, 3600, 2, kDefaultColour},
    {"Line34",    1440, 3600, 1560, 3480, 2, kDefaultColour},
    {"Line35",    1920, 2520, 1920, 1320, 2, kDefaultColour},
    {"Line36",    1440, 2520, 2280, 2520, 2, kDefaultColour},
    {"Line37",    2160, 2400, 2280, 2520, 2, kDefaultColour},
    {"Line38",    2160, 2640, 2280, 2520, 2, kDefaultColour},
    {"Line29",    2460, 1320, 2460, 1680, 2, kDefaultColour},
    {"Line30",    2460, 1680, 3420, 1680, 2, kDefaultColour},
};

constexpr ShapeRow kShapes[] = {
  // name         kind                  left  top   width height border fill
    {"Shape10",   ShapeKind::Rectangle, 1200, 480,  1455, 615, 2, kDefaultColour},
    {"Shape9",    ShapeKind::Rectangle, 1680, 240,  495,  255, 2, kDefaultColour},
    {"Shape11",   ShapeKind::Rectangle, 1320, 1080, 255,  255, 2, kDefaultColour},
    {"Shape13",   ShapeKind::Rectangle, 1800, 1080, 255,  255, 2, kDefaultColour},
    {"Shape12",   ShapeKind::Rectangle, 2280, 1080, 255,  255, 2, kDefaultColour},
    {"Shape14",   ShapeKind::Rectangle, 1320, 1800, 255,  495, 2, kDefaultColour},
    {"Shape15",   ShapeKind::Rectangle, 1320, 2640, 255,  495, 2, kDefaultColour},
    {"Shape3(8)", ShapeKind::Circle,    1380, 2475, 105,  105, 1, kDrawingColour},
    {"Shape3(9)", ShapeKind::Circle,    1860, 2475, 105,  105, 1, kDrawingColour},
};

constexpr LabelRow kLabels[] = {
  // name      caption       left  top   width height font               opaque
    {"Label5", u"基准电压:", 2760, 480,  810,  180,   LabelFont::Window, false},
    {"Label2", u"1117",      1320, 600,  480,  240,   LabelFont::Field,  false},
    {"Label6", u"1084",      1920, 600,  480,  240,   LabelFont::Field,  false},
    {"Label4", u"VIN",       2940, 1440, 270,  180,   LabelFont::Window, true },
};

// clang-format on

constexpr PanelLayout kLayout{kFields, kButtons, kLines, kShapes, kLabels, kExample, kReading};

} // namespace

const PanelLayout& RegulatorPanel::layout()
{
    return kLayout;
}

RegulatorPanel::RegulatorPanel(QWidget* parent)
    : Panel(parent, kLayout)
{
    onSolve([](fields::FieldTexts& fields, int q) { Solve(fields, Quantity(q)); });
    // TxtJZ has no handler: Enter in it does nothing.
    for (Quantity q : {R1, R2, Vout})
        onEnter(q, [q](fields::FieldTexts& fields) { Enter(fields, q); });
    onMenu(Vout, standardPairs);
    onSolvedFieldMenu(handlers::regulatorToleranceRange);
}

} // namespace panels
