// A single-line entry field that tells when Enter is pressed in it.
#include "panels/field.h"

#include <QKeyEvent>

namespace panels {

void Field::FocusAndSelect()
{
    setFocus(Qt::OtherFocusReason);
    // Selecting from the end back to the start leaves the caret at the start.
    setSelection(int(text().size()), -int(text().size()));
}

void Field::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace panels
