// The window-wide keyboard order: every control's place, 0 to 52, by the control's name.
#pragma once

#include <array>

namespace app {

// Group boxes and labels hold places too, though they never take the focus; a control that
// is not in the window is passed over.
// clang-format off
constexpr std::array<const char*, 53> kTabOrder = {
    "Command1",                                                                      // 0
    "Frame4", "CmdVOut", "CmdVOutR2", "CmdVOutR1", "TxtJZ", "TxtR2", "TxtR1", "TxtVOut", // 1-8
    "Label5", "Label4", "Label6", "Label2",                                          // 9-12
    "Frame3", "TR3", "TV3", "TV2", "TV1", "CmdR2", "CmdR1", "CmdR3", "CmdV3", "CmdV2",
        "CmdV1", "TR2", "TR1",                                                       // 13-25
    "Frame2", "TR(0)", "TR(1)", "TR(2)", "CmdR(0)", "CmdR(1)", "CmdR(2)",            // 26-32
        "Label1(2)", "Label1(3)", "Label3",                                          // 33-35
    "Frame1", "CmdV(4)", "CmdV(3)", "Txt(1)", "Cmd(2)", "Txt(2)", "Cmd(3)", "Cmd(1)",
        "Txt(3)", "Txt(0)", "Cmd(0)", "CmdV(0)", "CmdV(1)", "CmdV(2)", "CmdChange",  // 36-50
    "Label1(1)", "Label1(0)",                                                        // 51-52
};
// clang-format on

} // namespace app
