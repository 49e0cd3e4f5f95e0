// The series voltage divider panel "串联分压": its controls, schematic and bindings.
#pragma once

#include "panels/panel.h"

namespace panels {

class SeriesDividerPanel : public Panel {
    Q_OBJECT
public:
    explicit SeriesDividerPanel(QWidget* parent);
};

} // namespace panels
