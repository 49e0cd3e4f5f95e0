// The parallel resistors panel "并联电阻": its controls, schematic and bindings.
#pragma once

#include "panels/panel.h"

namespace panels {

class ParallelResistorsPanel : public Panel {
    Q_OBJECT
public:
    explicit ParallelResistorsPanel(QWidget* parent);

    // The tables the panel is built from.
    static const PanelLayout& layout();
};

} // namespace panels
