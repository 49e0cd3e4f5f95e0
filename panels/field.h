// A single-line entry field that tells when Enter is pressed in it.
#pragma once

#include <QLineEdit>

namespace panels {

class Field : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Gives the field the focus with the caret at the start and the whole text selected.
    void FocusAndSelect();

signals:
    // Enter or the keypad Enter, whatever Shift, Ctrl or Alt are held.
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace panels
