// The adjustable regulator panel "117调压": its controls, schematic and bindings.
#pragma once

#include "panels/panel.h"

namespace panels {

class RegulatorPanel : public Panel {
    Q_OBJECT
public:
    explicit RegulatorPanel(QWidget* parent);

    // The tables the panel is built from.
    static const PanelLayout& layout();
};

} // namespace panels
