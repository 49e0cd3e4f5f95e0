// The texts of one panel's fields while a handler runs, and what the handler asks of the window.
#pragma once

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace fields {

// Why a solve wrote no result; the window tells the user beside the field concerned.
enum class NoResult {
    None,
    ZeroDivisor,       // a division by zero or an invalid operation such as 0 ÷ 0
    OutOfRange,        // a result beyond the range of its number type
    NotANumber,        // a field whose text is not one number
    NumberBeyondRange, // a field whose number is beyond the range it is read in
};

// The reason as the hint beside the field says it, and the menus too: "除数为零，无法计算"…
QString noResultText(NoResult why);

// A handler reads and writes these texts only; the panel copies the written ones back into
// its fields afterwards, then moves the focus and shows a hint if the handler asked for it.
class FieldTexts {
public:
    explicit FieldTexts(QStringList texts);

    int count() const { return int(m_texts.size()); }
    const QString& text(int field) const { return m_texts[field]; }
    void setText(int field, const QString& text);
    // Writes the text as the user could have typed it: the window keeps the edit undoable.
    void typeText(int field, const QString& text);

    // The empty-field test: true only for the empty text, so a text of blanks is filled.
    bool isEmpty(int field) const { return m_texts[field].isEmpty(); }
    // Removes every space from the field and writes it back, even when nothing was removed.
    void StripSpaces(int field);
    // Asks for the focus on the field with its whole text selected.
    void FocusAndSelect(int field) { m_focus = field; }
    // Tells that the solve gave no result, and which field the reason belongs to.
    void reportNoResult(NoResult why, int field);
    // Asks for the text beside the field, until the panel's fields change: what the values
    // written give, where the field itself keeps what was typed.
    void tellResult(int field, const QString& text);

    bool written(int field) const { return m_written[field]; }
    bool typed(int field) const { return m_typed[field]; }
    int focus() const { return m_focus; }
    NoResult noResult() const { return m_noResult; }
    int noResultField() const { return m_noResultField; }
    const QString& result() const { return m_result; }
    int resultField() const { return m_resultField; }

private:
    QStringList m_texts;
    std::vector<bool> m_written;
    std::vector<bool> m_typed;
    int m_focus = -1;
    NoResult m_noResult = NoResult::None;
    int m_noResultField = -1;
    QString m_result;
    int m_resultField = -1;
};

// A solve as the user would make it: the texts of a panel's fields, in the order of the
// panel's quantities, the quantity solved from them and the text the solve writes into its
// field. One per panel, shared by the tests, the event benchmark and the screenshots.
struct WorkedExample {
    std::span<const char16_t* const> texts;
    int target;
    const char16_t* result;
};

} // namespace fields
