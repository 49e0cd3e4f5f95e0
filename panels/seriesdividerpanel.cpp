// The series voltage divider panel "串联分压": its controls, schematic and bindings.
#include "panels/seriesdividerpanel.h"

#include "handlers/seriesdivider.h"
#include "handlers/tolerancerange.h"

#include <QPushButton>

#include <string_view>

namespace panels {

namespace {

using namespace seriesdivider;

// clang-format counts a Chinese character by its three bytes, not the two columns it takes, and
// would shift every column after one: these tables are aligned by hand.
// clang-format off

// The field at index i holds quantity i of seriesdivider::Quantity.
constexpr FieldRow kFields[] = {
  // name      text left top   width height background     text colour     reset tab resistor accessible name
    {"Txt(0)", u"", 840, 720,  1065, 375,  kWhite,         kBlack,         true, 8,  false,   u"输入电压 Vin"},
    {"Txt(1)", u"", 840, 1560, 1065, 375,  kDefaultColour, kDefaultColour, true, 2,  true,    u"串联分压 上电阻 R1"},
    {"Txt(2)", u"", 840, 2760, 1065, 375,  kDefaultColour, kDefaultColour, true, 4,  true,    u"串联分压 下电阻 R2"},
    {"Txt(3)", u"", 840, 2160, 1065, 375,  kLightGreen,    kBlack,         true, 7,  false,   u"串联分压 输出电压 Vout"},
};

constexpr ButtonRow kButtons[] = {
  // name         caption  left  top   width height tab solves    accessible name
    {"Cmd(0)",    u"? V",  1920, 720,  975,  375,   9,  Vin,      u"求 Vin"},
    {"Cmd(1)",    u"? Ω",  1920, 1560, 975,  375,   6,  R1,       u"串联分压 求 R1"},
    {"Cmd(2)",    u"? Ω",  1920, 2760, 975,  375,   3,  R2,       u"串联分压 求 R2"},
    {"Cmd(3)",    u"? V",  1920, 2160, 975,  375,   5,  Vout,     u"串联分压 求 Vout"},
    {"CmdV(0)",   u"3.3",  1500, 240,  615,  375,   10, kNoSolve, u"输入电压设为 3.3 V"},
    {"CmdV(1)",   u"5",    2190, 240,  615,  375,   11, kNoSolve, u"输入电压设为 5 V"},
    {"CmdV(2)",   u"12",   2880, 240,  615,  375,   12, kNoSolve, u"输入电压设为 12 V"},
    {"CmdV(3)",   u"2.5",  810,  240,  615,  375,   1,  kNoSolve, u"输入电压设为 2.5 V"},
    {"CmdV(4)",   u"1.8",  120,  240,  615,  375,   0,  kNoSolve, u"输入电压设为 1.8 V"},
    {"CmdChange", u"交换", 840,  3240, 705,  375,   13, kNoSolve, u"交换 R1 和 R2 并求 Vout"},
};

// clang-format on

constexpr int kCmdV = 4;
constexpr int kPresets = 5;
constexpr int kCmdChange = 9;
static_assert(std::string_view(kButtons[kCmdV].name) == "CmdV(0)");
static_assert(std::string_view(kButtons[kCmdChange].name) == "CmdChange");

constexpr LineRow kLines[] = {
    // name     x1   y1    x2   y2    width colour
    {"Line1", 600, 1080, 600, 1440, 1, kDefaultColour},
    {"Line2", 600, 2040, 600, 2640, 1, kDefaultColour},
    {"Line8", 360, 2400, 600, 2400, 1, kDefaultColour},
    {"Line3", 600, 3240, 600, 3360, 1, kDefaultColour},
    {"Line4", 360, 3360, 840, 3360, 1, kDefaultColour},
    {"Line5", 465, 3420, 720, 3420, 1, kDefaultColour},
    {"Line6", 510, 3480, 685, 3480, 1, kDefaultColour},
};

constexpr ShapeRow kShapes[] = {
    // name         kind                  left top   width height border fill
    {"Shape3(0)", ShapeKind::Circle,    480, 840,  255, 255, 1, kRed          },
    {"Shape1",    ShapeKind::Rectangle, 480, 1440, 255, 615, 1, kDefaultColour},
    {"Shape3(4)", ShapeKind::Circle,    560, 2340, 100, 100, 1, kDrawingColour},
    {"Shape3(1)", ShapeKind::Circle,    120, 2280, 255, 255, 1, kRed          },
    {"Shape2",    ShapeKind::Rectangle, 480, 2640, 255, 615, 1, kDefaultColour},
};

constexpr LabelRow kLabels[] = {
    // name         caption left top  width height font               opaque
    {"Label1(0)", u"R1", 240, 1320, 180, 180, LabelFont::Window, false},
    {"Label1(1)", u"R2", 240, 2880, 180, 180, LabelFont::Window, false},
};

constexpr PanelLayout kLayout{kFields, kButtons, kLines, kShapes, kLabels, kExample, kReading};

} // namespace

const PanelLayout& SeriesDividerPanel::layout()
{
    return kLayout;
}

SeriesDividerPanel::SeriesDividerPanel(QWidget* parent)
    : Panel(parent, kLayout)
{
    onSolve([](fields::FieldTexts& fields, int k) { Solve(fields, Quantity(k)); });
    for (int i = 0; i < kQuantities; ++i)
        onEnter(i, [i](fields::FieldTexts& fields) { Enter(fields, Quantity(i)); });
    for (int p = 0; p < kPresets; ++p) {
        onClick(kCmdV + p, [caption = button(kCmdV + p)->text()](fields::FieldTexts& fields) {
            Preset(fields, caption);
        });
    }
    onClick(kCmdChange, Swap);
    onMenu(Vout, standardPairs);
    onSolvedFieldMenu(handlers::dividerToleranceRange);
}

} // namespace panels
