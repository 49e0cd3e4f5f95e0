// A calculator panel: a group box that builds its controls and schematic from its layout tables.
#pragma once

#include "fields/fieldtexts.h"
#include "handlers/handler.h"
#include "panels/layout.h"

#include <QGroupBox>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QActionGroup;
class QMenu;
class QPushButton;

namespace panels {

class Field;

class Panel : public QGroupBox {
    Q_OBJECT
public:
    Panel(QWidget* parent, const PanelLayout& layout);

    // The fields in the order of the field table, which is the order of the panel's quantities.
    const QList<Field*>& fields() const { return m_fields; }
    // The "?" button that works out the quantity of the field at this index; null when none.
    QPushButton* solveButton(int field) const;
    // The fields and buttons in the panel's Tab order.
    QList<QWidget*> tabOrder() const;
    // The fields the reset button empties, in the order it empties them.
    QList<Field*> clearedByReset() const;
    const fields::WorkedExample& example() const { return m_layout.example; }
    // What its tables lack or contradict (layoutFaults); a debug build stops at start-up unless
    // it is empty.
    QStringList faults() const;

    // Holds the series the menus list together with another panel: what the menus of either
    // choose, both show. The window's panels all hold one choice.
    void shareSeries(const Panel& with);

    // Where each self-sizing label is drawn, in logical pixels, in the order of the table.
    QList<QRectF> labelRects() const;
    // The same, shrunk to the ink of each caption: a font's line may reach below its glyphs.
    QList<QRectF> labelInkRects() const;
    // The captions of those labels, in the same order.
    QStringList labelCaptions() const;

protected:
    using SolveHandler = std::function<void(fields::FieldTexts&, int field)>;
    using MenuBuilder =
        std::function<handlers::Submenu(const fields::FieldTexts&, const handlers::MenuOptions&)>;

    QPushButton* button(int index) const { return m_buttons[index]; }

    // Binds a button's click, or Enter in a field, to a handler over the panel's field texts.
    void onClick(int button, handlers::Handler handler);
    void onEnter(int field, handlers::Handler handler);
    // Binds every "?" button to the solve of the field its row names.
    void onSolve(const SolveHandler& solve);
    // Adds a submenu to the top of a field's context menu, below those added before; built
    // from the panel's field texts and menu options each time the menu opens, each entry a
    // handler over the texts or a choice of the options.
    void onMenu(int field, MenuBuilder build);
    // Adds a submenu, as onMenu does, to every field a "?" button works out, built for that field.
    using SolvedFieldMenuBuilder = std::function<handlers::Submenu(
        const fields::FieldTexts&, const handlers::MenuOptions&, int field)>;
    void onSolvedFieldMenu(const SolvedFieldMenuBuilder& build);

    void paintEvent(QPaintEvent* event) override;

private:
    // Runs a handler on the fields' texts, then writes back what it wrote and does what it asked.
    void run(const handlers::Handler& handler);
    void addMenus(int field, QMenu& menu);
    void addEntry(QMenu& submenu, QActionGroup*& group, const handlers::MenuEntry& entry);
    handlers::MenuOptions menuOptions() const;
    void setMenuOptions(const handlers::MenuOptions& options);
    fields::FieldTexts fieldTexts() const;
    // Takes back or does again the joint edit in place of a field's own undo or redo.
    bool jointUndo(bool redo, bool act);
    QRectF labelRect(const LabelRow& label) const;

    PanelLayout m_layout;
    QList<Field*> m_fields;
    QList<QPushButton*> m_buttons;
    QList<QList<MenuBuilder>> m_menus;   // by field
    handlers::MenuOptions m_menuOptions; // its series aside
    std::shared_ptr<unsigned> m_series;
    // The fields a handler last typed into together, while no field of the panel has changed
    // since: one Ctrl+Z in any of the panel's fields takes them all back, one redo does them
    // again.
    struct JointEdit {
        QList<int> fields;
        bool undone = false;
    };
    std::optional<JointEdit> m_jointEdit;
    bool m_replaying = false;
};

// A push button on its place, as every button of the window is made.
QPushButton* makeButton(const ButtonRow& row, QWidget* parent);

} // namespace panels
