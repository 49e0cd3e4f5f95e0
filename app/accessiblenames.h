// What a screen reader calls each field and button of the window, by the control's name.
#pragma once

namespace app {

struct AccessibleName {
    const char* control;
    const char16_t* name;
};

// A name says what the control holds or does, with its quantity; where a quantity comes back
// in another panel, the name starts with its panel's caption, so every name is heard once.
constexpr AccessibleName kAccessibleNames[] = {
  // control      name
    {"Command1",  u"全部重置"                  },

    {"Txt(0)",    u"输入电压 Vin"              },
    {"Txt(1)",    u"串联分压 上电阻 R1"     },
    {"Txt(2)",    u"串联分压 下电阻 R2"     },
    {"Txt(3)",    u"串联分压 输出电压 Vout"},
    {"Cmd(0)",    u"求 Vin"                       },
    {"Cmd(1)",    u"串联分压 求 R1"           },
    {"Cmd(2)",    u"串联分压 求 R2"           },
    {"Cmd(3)",    u"串联分压 求 Vout"         },
    {"CmdV(0)",   u"输入电压设为 3.3 V"      },
    {"CmdV(1)",   u"输入电压设为 5 V"        },
    {"CmdV(2)",   u"输入电压设为 12 V"       },
    {"CmdV(3)",   u"输入电压设为 2.5 V"      },
    {"CmdV(4)",   u"输入电压设为 1.8 V"      },
    {"CmdChange", u"交换 R1 和 R2 并求 Vout"  },

    {"TR(0)",     u"并联电阻 R1"               },
    {"TR(1)",     u"并联电阻 R2"               },
    {"TR(2)",     u"并联总电阻 R总"          },
    {"CmdR(0)",   u"并联电阻 求 R1"           },
    {"CmdR(1)",   u"并联电阻 求 R2"           },
    {"CmdR(2)",   u"求 R总"                      },

    {"TV1",       u"电源电压 V1"               },
    {"TV2",       u"电源电压 V2"               },
    {"TV3",       u"节点电压 V3"               },
    {"TR1",       u"节点分压 电阻 R1"        },
    {"TR2",       u"节点分压 电阻 R2"        },
    {"TR3",       u"对地电阻 R3"               },
    {"CmdV1",     u"求 V1"                        },
    {"CmdV2",     u"求 V2"                        },
    {"CmdV3",     u"求 V3"                        },
    {"CmdR1",     u"节点分压 求 R1"           },
    {"CmdR2",     u"节点分压 求 R2"           },
    {"CmdR3",     u"求 R3"                        },

    {"TxtJZ",     u"基准电压 Vref"             },
    {"TxtR1",     u"117调压 上电阻 R1"        },
    {"TxtR2",     u"117调压 下电阻 R2"        },
    {"TxtVOut",   u"117调压 输出电压 Vout"   },
    {"CmdVOut",   u"117调压 求 Vout"            },
    {"CmdVOutR1", u"117调压 求 R1"              },
    {"CmdVOutR2", u"117调压 求 R2"              },
};

} // namespace app
