// A single-line entry field that tells when Enter is pressed in it, with a context menu in
// Chinese to which its panel may add entries.
#pragma once

#include <QLineEdit>

#include <functional>

class QMenu;

namespace panels {

class Field : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Gives the field the focus with the caret at the start and the whole text selected.
    void FocusAndSelect();
    // Adds the panel's entries at the top of the context menu, each time the menu opens.
    void setMenuExtension(std::function<void(QMenu&)> extend) { m_extendMenu = std::move(extend); }
    // Where the panel takes back (redo false) or does again an edit of several of its fields at
    // once in place of this field's own, for Ctrl+Z, Ctrl+Shift+Z and the menu's entries: asked
    // with act false whether it would, with act true to do it; true where it does.
    using JointUndo = std::function<bool(bool redo, bool act)>;
    void setJointUndo(JointUndo undo) { m_jointUndo = std::move(undo); }
    // A word on how the panel reads the text, shown as the tooltip, read as the description and
    // standing first in the context menu, disabled; none while it is empty.
    void setNote(const QString& note);

signals:
    // Enter or the keypad Enter, whatever Shift, Ctrl or Alt are held.
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool jointUndo(bool redo, bool act) const { return m_jointUndo && m_jointUndo(redo, act); }

    std::function<void(QMenu&)> m_extendMenu;
    JointUndo m_jointUndo;
    QString m_note;
};

} // namespace panels
