// The three-branch node voltage panel "节点分压": its controls, schematic and bindings.
#pragma once

#include "panels/panel.h"

namespace panels {

class NodeVoltagePanel : public Panel {
    Q_OBJECT
public:
    explicit NodeVoltagePanel(QWidget* parent);

    // The tables the panel is built from.
    static const PanelLayout& layout();
};

} // namespace panels
