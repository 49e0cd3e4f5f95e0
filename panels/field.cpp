// A single-line entry field that tells when Enter is pressed in it, with a context menu in
// Chinese to which its panel may add entries.
#include "panels/field.h"

#include "panels/toolkittranslation.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace panels {

void Field::FocusAndSelect()
{
    setFocus(Qt::OtherFocusReason);
    // Selecting from the end back to the start leaves the caret at the start.
    setSelection(int(text().size()), -int(text().size()));
}

void Field::setNote(const QString& note)
{
    if (note == m_note)
        return;
    m_note = note;
    setToolTip(note);
    setAccessibleDescription(note);
}

void Field::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    if ((event->matches(QKeySequence::Undo) && jointUndo(false, true)) ||
        (event->matches(QKeySequence::Redo) && jointUndo(true, true)))
        return;
    // The menu opens at the caret for the Menu key and for Shift+F10, the other usual key. A
    // platform that opens it for the Menu key itself too finds it open (a web page does not).
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        const QPoint caret = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, caret, mapToGlobal(caret),
                                    event->modifiers());
        QCoreApplication::sendEvent(this, &menuEvent);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Field::contextMenuEvent(QContextMenuEvent* event)
{
    // Where a platform answers the key itself as well, the second request finds the menu open.
    if (QApplication::activePopupWidget())
        return;
    // The toolkit's own texts of the menu, in the language of the window.
    loadToolkitTranslation();
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The toolkit's undo and redo entries, its first two in an editable field, act as the keys
    // do: on the panel's joint edit where there is one.
    const QList<QAction*> entries = menu->actions();
    for (const bool redo : {false, true}) {
        QAction* action = entries.value(redo ? 1 : 0);
        if (isReadOnly() || !action || action->isSeparator() || !jointUndo(redo, false))
            continue;
        action->setEnabled(true);
        disconnect(action, &QAction::triggered, this, nullptr);
        connect(action, &QAction::triggered, this, [this, redo] {
            if (!jointUndo(redo, true))
                redo ? this->redo() : undo();
        });
    }
    if (m_extendMenu)
        m_extendMenu(*menu);
    if (!m_note.isEmpty()) {
        QAction* first = menu->actions().value(0);
        auto* note = new QAction(m_note, menu);
        note->setEnabled(false);
        menu->insertAction(first, note);
        menu->insertSeparator(first);
    }
    menu->popup(event->globalPos());
}

} // namespace panels
