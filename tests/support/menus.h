// The fields' context menus as the window tests open and read them.
#pragma once

#include "panels/field.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

namespace tests {

// The menu open now, the innermost where a submenu is open too; null when none is.
inline QMenu* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

inline void closeMenus()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// The field's menu, opened as a right click opens it, through the window.
inline QMenu* rightClick(panels::Field* field)
{
    QTest::mouseClick(field->window()->windowHandle(), Qt::RightButton, {},
                      field->mapTo(field->window(), field->rect().center()));
    return openMenu();
}

// The first entry whose text starts so; null when none does.
inline QAction* entryStartingWith(const QMenu* menu, const QString& start)
{
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(start))
            return action;
    }
    return nullptr;
}

} // namespace tests
