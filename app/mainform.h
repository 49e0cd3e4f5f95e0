// The calculator's one window: the four panels side by side and the reset button.
#pragma once

#include <QList>
#include <QWidget>

class QPushButton;

namespace panels {
class Panel;
}

namespace app {

class MainForm : public QWidget {
    Q_OBJECT
public:
    MainForm();

private:
    void placePanels();
    void chainTabOrder();
    // Gives every field and button the name a screen reader announces.
    void nameControls();
    // Empties every field the panels mark as cleared by reset, panel by panel.
    void reset();

    QList<panels::Panel*> m_panels;
    QPushButton* m_resetButton = nullptr;
};

} // namespace app
