// A menu entry with a description, shown as its tooltip and read by screen readers.
#pragma once

#include <QAction>

namespace panels {

// Added to a menu that shows tooltips (QMenu::setToolTipsVisible), its description appears
// beside it; a screen reader reads it as the entry's accessible description, which the toolkit's
// own menu entries do not report.
class DescribedAction : public QAction {
    Q_OBJECT
public:
    DescribedAction(const QString& text, const QString& description, QObject* menu);
};

} // namespace panels
