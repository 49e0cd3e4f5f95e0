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

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Puts the whole window, frame included, in the middle of the screen's free area.
    void centreFrame();
    // Centres the window again the first time its frame is known.
    void centreOnceFramed();
    bool hasFrame() const;
    void placePanels();
    void chainTabOrder();
    // Gives every field and button the name a screen reader announces.
    void nameControls();
    // Empties every field the panels mark as cleared by reset, panel by panel.
    void Reset();

    QList<panels::Panel*> m_panels;
    QPushButton* m_Command1 = nullptr;
    // Set once the window has been centred with its frame known; from then on it stays where
    // the user puts it.
    bool m_frameCentred = false;
};

} // namespace app
