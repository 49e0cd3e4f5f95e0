// The three-branch node voltage panel "节点分压": its controls, schematic and bindings.
#include "panels/nodevoltagepanel.h"

#include "handlers/nodevoltage.h"
#include "handlers/tolerancerange.h"

#include <string_view>

namespace panels {

namespace {

using namespace nodevoltage;

// clang-format counts a Chinese character by its three bytes, not the two columns it takes, and
// would shift every column after one: these tables are aligned by hand.
// clang-format off

// The field at index i holds quantity i of nodevoltage::Quantity.
constexpr FieldRow kFields[] = {
  // name   text left  top   width height background     text colour     reset tab resistor accessible name
    {"TV1", u"", 120,  720,  1215, 360,  kLightYellow,   kBlack,         true, 3,  false,   u"电源电压 V1"},
    {"TV2", u"", 120,  1800, 1215, 360,  kLightYellow,   kBlack,         true, 2,  false,   u"电源电压 V2"},
    {"TV3", u"", 1920, 2460, 1215, 360,  kLightYellow,   kBlack,         true, 1,  false,   u"节点电压 V3"},
    {"TR1", u"", 2040, 300,  1030, 375,  kDefaultColour, kDefaultColour, true, 11, true,    u"节点分压 电阻 R1"},
    {"TR2", u"", 2040, 1380, 1030, 375,  kDefaultColour, kDefaultColour, true, 10, true,    u"节点分压 电阻 R2"},
    {"TR3", u"", 2040, 3060, 1030, 375,  kDefaultColour, kDefaultColour, true, 0,  true,    u"对地电阻 R3"},
};

constexpr ButtonRow kButtons[] = {
  // name     caption left  top   width height tab solves accessible name
    {"CmdV1", u"?",   600,  300,  375,  375,   9,  V1,    u"求 V1"},
    {"CmdV2", u"?",   600,  1380, 375,  375,   8,  V2,    u"求 V2"},
    {"CmdV3", u"?",   2760, 2040, 375,  375,   7,  V3,    u"求 V3"},
    {"CmdR1", u"?",   1620, 300,  375,  375,   5,  R1,    u"节点分压 求 R1"},
    {"CmdR2", u"?",   1620, 1380, 375,  375,   4,  R2,    u"节点分压 求 R2"},
    {"CmdR3", u"?",   1620, 3060, 375,  375,   6,  R3,    u"求 R3"},
};

// clang-format on

static_assert(std::string_view(kFields[R3].name) == "TR3");
static_assert(std::string_view(kButtons[R3].name) == "CmdR3");

constexpr LineRow kLines[] = {
    // name         x1    y1    x2    y2    width colour
    {"Line23",    1560, 480,  960,  480,  2, kDefaultColour},
    {"Line22",    3120, 480,  3360, 480,  2, kDefaultColour},
    {"Line24",    1560, 1560, 960,  1560, 2, kDefaultColour},
    {"Line7",     3120, 1560, 3360, 1560, 2, kDefaultColour},
    {"Line16",    3360, 3240, 3360, 480,  2, kDefaultColour},
    {"Line19",    3120, 3240, 3360, 3240, 2, kDefaultColour},
    {"Line15",    1560, 3240, 1080, 3240, 2, kDefaultColour},
    {"Line17(0)", 1080, 3480, 1080, 3240, 2, kDefaultColour},
    {"Line26(0)", 960,  3480, 1200, 3480, 2, kDefaultColour},
    {"Line20(0)", 960,  3480, 1080, 3600, 2, kDefaultColour},
    {"Line21",    1200, 3480, 1080, 3600, 2, kDefaultColour},
    {"Line25",    3360, 1560, 3120, 2040, 2, kRed          },
    {"Line27",    3240, 1980, 3120, 2040, 2, kRed          },
    {"Line28",    3120, 1920, 3120, 2040, 2, kRed          },
};

constexpr ShapeRow kShapes[] = {
    // name         kind                  left  top   width height border fill
    {"Shape6",    ShapeKind::Rectangle, 1560, 240,  1575, 495, 2, kDefaultColour},
    {"Shape7",    ShapeKind::Rectangle, 1560, 1320, 1575, 495, 2, kDefaultColour},
    {"Shape8",    ShapeKind::Rectangle, 1560, 3000, 1575, 495, 2, kDefaultColour},
    {"Shape3(7)", ShapeKind::Circle,    3300, 1500, 105,  105, 1, kDrawingColour},
};

constexpr PanelLayout kLayout{kFields, kButtons, kLines, kShapes, {}, kExample, kReading};

} // namespace

const PanelLayout& NodeVoltagePanel::layout()
{
    return kLayout;
}

NodeVoltagePanel::NodeVoltagePanel(QWidget* parent)
    : Panel(parent, kLayout)
{
    onSolve([](fields::FieldTexts& fields, int k) { Solve(fields, Quantity(k)); });
    for (int i = 0; i < kQuantities; ++i)
        onEnter(i, [i](fields::FieldTexts& fields) { Enter(fields, Quantity(i)); });
    onSolvedFieldMenu(handlers::nodeToleranceRange);
}

} // namespace panels
