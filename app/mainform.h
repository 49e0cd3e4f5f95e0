// The calculator's one window: the four panels side by side and the reset button.
#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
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

    // The panels from left to right.
    const QList<panels::Panel*>& panels() const { return m_panels; }
    // Puts the whole window, frame included, in the middle of the screen's free area.
    void centreFrame();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Centres the window again the first time its frame is known.
    void centreOnceFramed();
    bool hasFrame() const;
    void placePanels();
    // The reset button first, then each panel's controls in the panel's own order, panel by
    // panel in the order of the frame table's Tab column.
    void chainTabOrder();
    // Empties every field the panels mark as cleared by reset, panel by panel.
    void reset();

    QList<panels::Panel*> m_panels;
    QPushButton* m_resetButton = nullptr;
    // Set once the window has been centred with its frame known; from then on it stays where
    // the user puts it.
    bool m_frameCentred = false;
    bool m_shown = false;
};

// The window's title at a version of the program ("1.0").
QString windowTitle(const QString& version);
// The size of the window's client area in logical pixels: the panels with their margins.
QSize clientSize();
// The captions the window draws outside its panels' tables: each panel's title, left to right,
// then the reset button's.
QStringList windowCaptions();

} // namespace app
