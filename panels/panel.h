// A calculator panel: a group box that builds its controls and schematic from its layout tables.
#pragma once

#include "fields/fieldtexts.h"
#include "panels/layout.h"

#include <QGroupBox>
#include <QList>

#include <functional>

class QPushButton;

namespace panels {

class Field;

class Panel : public QGroupBox {
    Q_OBJECT
public:
    // A panel with no layout is an empty group box.
    explicit Panel(QWidget* parent, const PanelLayout& layout = {});

    // The fields the reset button empties, in the order it empties them.
    QList<Field*> clearedByReset() const;
    // Where each self-sizing label is drawn, in logical pixels, in the order of the table.
    QList<QRectF> labelRects() const;
    // The same, shrunk to the ink of each caption: a font's line may reach below its glyphs.
    QList<QRectF> labelInkRects() const;

protected:
    using Handler = std::function<void(fields::FieldTexts&)>;

    Field* field(int index) const { return m_fields[index]; }
    QPushButton* button(int index) const { return m_buttons[index]; }

    // Binds a button's click, or Enter in a field, to a handler over the panel's field texts.
    void onClick(int button, Handler handler);
    void onEnter(int field, Handler handler);

    void paintEvent(QPaintEvent* event) override;

private:
    // Runs a handler on the fields' texts, then writes back what it wrote and does what it asked.
    void run(const Handler& handler);
    QRectF labelRect(const LabelRow& label) const;

    PanelLayout m_layout;
    QList<Field*> m_fields;
    QList<QPushButton*> m_buttons;
};

// A push button on its place, as every button of the window is made.
QPushButton* makeButton(const ButtonRow& row, QWidget* parent);

} // namespace panels
