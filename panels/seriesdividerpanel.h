// The series voltage divider panel "串联分压": its controls, schematic and bindings.
#pragma once

#include "panels/panel.h"

namespace panels {

class SeriesDividerPanel : public Panel {
    Q_OBJECT
public:
    explicit SeriesDividerPanel(QWidget* parent);

    // The tables the panel is built from.
    static const PanelLayout& layout();
};

} // namespace panels
