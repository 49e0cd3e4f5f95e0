// A calculator panel: a group box that builds its controls and schematic from its layout tables.
#include "panels/panel.h"

#include "handlers/menu.h"
#include "handlers/readingnote.h"
#include "panels/describedaction.h"
#include "panels/field.h"
#include "panels/fonts.h"
#include "panels/resulthint.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace panels {

// Rounds the four values one by one, adding half a pixel before the integer division. With 15
// twips to the pixel, a width of 375 becomes (375 + 7) / 15 = 25. That rounds to nearest for
// values from zero up; a negative one would be cut towards zero instead. As left and width round
// apart, the right edge can land a pixel away from where left + width would round to.
QRect toPixels(int left, int top, int width, int height)
{
    const auto px = [](int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; };
    return QRect(px(left), px(top), px(width), px(height));
}

// The parent owns the button through Qt's object tree, so a caller must not delete the pointer it
// gets back while the parent lives.
QPushButton* makeButton(const ButtonRow& row, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf16(row.caption), parent);
    button->setObjectName(row.name);
    button->setGeometry(toPixels(row.left, row.top, row.width, row.height));
    button->setAccessibleName(QString::fromUtf16(row.accessibleName));
    // Enter on a focused button clicks it, as Space does.
    button->setAutoDefault(true);
    return button;
}

namespace {

// Made while WindowFontAsDefault is in force; the field's own font is then set explicitly, so it
// does not depend on that temporary default.
Field* makeField(const FieldRow& row, QWidget* parent)
{
    auto* field = new Field(QString::fromUtf16(row.text), parent);
    field->setObjectName(row.name);
    field->setGeometry(toPixels(row.left, row.top, row.width, row.height));
    field->setAccessibleName(QString::fromUtf16(row.accessibleName));
    field->setFont(fieldFont());
    field->setAlignment(Qt::AlignCenter);
    QPalette palette = field->palette();
    // kDefaultColour is a marker and not a colour to paint: a row that holds it leaves the
    // palette's own entry, so the field follows the surrounding style.
    if (row.background != kDefaultColour)
        palette.setColor(QPalette::Base, QColor::fromRgb(row.background));
    if (row.textColour != kDefaultColour)
        palette.setColor(QPalette::Text, QColor::fromRgb(row.textColour));
    field->setPalette(palette);
    return field;
}

// While one lives, the application's default font (what QFont() gives) is the window font. A
// field lays out its first, empty line in the default font before it takes its own: made
// meanwhile, it does so in a face the window loads anyway, rather than loading the default face
// for that line alone. Every control's own font is the same either way, and so are the fonts of
// what is made later from the default, the hint and the fields' context menus.
class WindowFontAsDefault {
public:
    // The old default is kept in m_default before it is replaced. resolve() fills whatever the
    // window font leaves unset from that old default.
    WindowFontAsDefault()
        : m_default(QGuiApplication::font())
    {
        QGuiApplication::setFont(windowFont().resolve(m_default));
    }
    // Puts the old default back when the scope ends, by an early exit or exception too.
    ~WindowFontAsDefault() { QGuiApplication::setFont(m_default); }
    Q_DISABLE_COPY_MOVE(WindowFontAsDefault)

private:
    const QFont m_default;
};

QColor colourOr(QRgb colour, const QColor& fallback)
{
    return colour == kDefaultColour ? fallback : QColor::fromRgb(colour);
}

} // namespace

// The order of the steps matters: fields and buttons are appended in table order, so one index
// serves both a table row and its control, and m_menus gets its size before onMenu indexes it. A
// derived class binds its handlers after this has run, so the submenus it adds come below the two
// added here for resistor fields.
Panel::Panel(QWidget* parent, const PanelLayout& layout)
    : QGroupBox(parent)
    , m_layout(layout)
    , m_series(std::make_shared<unsigned>(handlers::MenuOptions().series))
{
    {
        // The inner braces end this guard's life once the fields exist, so the buttons are made
        // under the usual default font again.
        const WindowFontAsDefault defaultFont;
        for (const FieldRow& row : m_layout.fields)
            m_fields.append(makeField(row, this));
    }
    for (const ButtonRow& row : m_layout.buttons)
        m_buttons.append(makeButton(row, this));
    m_menus.resize(m_fields.size());
    for (Field* field : std::as_const(m_fields)) {
        // A changed text makes the joint edit stale, since undoing it would then take back
        // something else. The replay in jointUndo changes texts as well, and m_replaying keeps it
        // from wiping the record it is working through.
        connect(field, &Field::textChanged, this, [this] {
            if (!m_replaying)
                m_jointEdit.reset();
        });
        field->setJointUndo([this](bool redo, bool act) { return jointUndo(redo, act); });
    }
    // A text read otherwise than it looks says so, from the moment it is typed.
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        Field* field = m_fields[i];
        const QString unit =
            m_layout.fields[i].resistor ? QStringLiteral("Ω") : QStringLiteral("V");
        // The field is also the connection's context object, so the connection ends with the field
        // it captures. The reading and the unit are copied, and do not depend on the loop's
        // variables.
        connect(field, &QLineEdit::textChanged, field,
                [field, read = m_layout.reading, unit](const QString& text) {
                    field->setNote(handlers::readingNote(text, read, unit));
                });
    }
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (!m_layout.fields[i].resistor)
            continue;
        const int field = int(i);
        const handlers::NumberReading read = m_layout.reading;
        onMenu(field, [field, read](const fields::FieldTexts& texts,
                                    const handlers::MenuOptions& options) {
            return handlers::nearestValues(texts, field, read, options);
        });
        onMenu(field, [field, read](const fields::FieldTexts& texts,
                                    const handlers::MenuOptions& options) {
            return handlers::combinations(texts, field, read, options);
        });
    }
    Q_ASSERT_X(faults().isEmpty(), "Panel", qPrintable(faults().join(u"; ")));
}

// The first row that names the field wins; m_buttons runs parallel to the button table, so the
// row's index finds the control.
QPushButton* Panel::solveButton(int field) const
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        if (m_layout.buttons[i].solves == field)
            return m_buttons[i];
    }
    return nullptr;
}

// Puts each control in the slot its tab number names, then closes the gaps. A number out of range
// is dropped, and of two controls with one number the later stays, a button over a field. In the
// node voltage panel TR3 has 0 and TV3 has 1, so they lead, and TR1 with 11 comes last of the
// twelve.
QList<QWidget*> Panel::tabOrder() const
{
    QList<QWidget*> order(m_fields.size() + m_buttons.size(), nullptr);
    const auto place = [&order](int tab, QWidget* control) {
        if (tab >= 0 && tab < order.size())
            order[tab] = control;
    };
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        place(m_layout.fields[i].tab, m_fields[i]);
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        place(m_layout.buttons[i].tab, m_buttons[i]);
    order.removeAll(nullptr);
    return order;
}

// Gathers the faults instead of stopping at the first. There are as many Tab places as controls,
// so when no place is out of range or taken twice, the places from 0 to controls - 1 are all
// filled without a gap.
QStringList layoutFaults(const PanelLayout& layout)
{
    QStringList faults;
    const qsizetype controls = layout.fields.size() + layout.buttons.size();
    // The name of the row that first claimed each place, so that a clash can name both rows.
    QList<const char*> byTab(controls, nullptr);
    const auto check = [&](const char* name, int tab, const char16_t* accessibleName) {
        if (tab < 0 || tab >= controls)
            faults << QStringLiteral("%1: no Tab place %2").arg(name).arg(tab);
        else if (byTab[tab])
            faults << QStringLiteral("%1: Tab place %2 of %3").arg(name).arg(tab).arg(byTab[tab]);
        else
            byTab[tab] = name;
        if (!accessibleName || !*accessibleName)
            faults << QStringLiteral("%1: no accessible name").arg(name);
    };
    for (const FieldRow& row : layout.fields)
        check(row.name, row.tab, row.accessibleName);
    for (const ButtonRow& row : layout.buttons) {
        check(row.name, row.tab, row.accessibleName);
        // A button may solve nothing, marked by kNoSolve; another value has to be a valid field
        // index, as solveButton and onSolve match or pass it on as one.
        if (row.solves != kNoSolve &&
            (row.solves < 0 || row.solves >= qsizetype(layout.fields.size())))
            faults << QStringLiteral("%1: solves no field").arg(row.name);
    }
    const fields::WorkedExample& example = layout.example;
    if (example.texts.size() != layout.fields.size())
        faults << QStringLiteral("the example has %1 texts for %2 fields")
                      .arg(example.texts.size())
                      .arg(layout.fields.size());
    // The example's target needs a "?" button, or there would be nothing to click to work it out.
    if (std::none_of(layout.buttons.begin(), layout.buttons.end(),
                     [&](const ButtonRow& row) { return row.solves == example.target; }))
        faults << QStringLiteral("no button solves the example");
    return faults;
}

QStringList Panel::faults() const
{
    return layoutFaults(m_layout);
}

QList<Field*> Panel::clearedByReset() const
{
    QList<Field*> cleared;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_layout.fields[i].clearedByReset)
            cleared.append(m_fields[i]);
    }
    return cleared;
}

// The connection keeps its own copy of the handler. Binding the same button again adds a second
// handler and does not replace the first. The index is not checked.
void Panel::onClick(int button, handlers::Handler handler)
{
    connect(m_buttons[button], &QPushButton::clicked, this,
            [this, handler = std::move(handler)] { run(handler); });
}

void Panel::onEnter(int field, handlers::Handler handler)
{
    connect(m_fields[field], &Field::enterPressed, this,
            [this, handler = std::move(handler)] { run(handler); });
}

// Each solving button gets a copy of the solve function together with its field index, so one
// function serves the whole panel. Rows marked kNoSolve stay unbound here.
void Panel::onSolve(const SolveHandler& solve)
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        if (const int field = m_layout.buttons[i].solves; field != kNoSolve)
            onClick(int(i), [solve, field](fields::FieldTexts& texts) { solve(texts, field); });
    }
}

// The field's menu hook is installed with the first builder alone, so the emptiness test must come
// before the append. Later builders need no hook of their own, because addMenus walks the list
// when it is called.
void Panel::onMenu(int field, MenuBuilder build)
{
    if (m_menus[field].isEmpty())
        m_fields[field]->setMenuExtension([this, field](QMenu& menu) { addMenus(field, menu); });
    m_menus[field].append(std::move(build));
}

// Goes by buttons, not fields: two buttons that solved the same field would give it the submenu
// twice.
void Panel::onSolvedFieldMenu(const SolvedFieldMenuBuilder& build)
{
    for (const ButtonRow& row : m_layout.buttons) {
        if (const int field = row.solves; field != kNoSolve) {
            onMenu(field, [build, field](const fields::FieldTexts& texts,
                                         const handlers::MenuOptions& options) {
                return build(texts, options, field);
            });
        }
    }
}

// Inserts before the action that was first on entry, so the submenus keep the order of their
// builders and stand above the toolkit's own entries. In an empty menu that action is null, and Qt
// then appends instead.
void Panel::addMenus(int field, QMenu& menu)
{
    QAction* toolkitFirst = menu.actions().value(0);
    const fields::FieldTexts texts = fieldTexts();
    for (const MenuBuilder& build : std::as_const(m_menus[field])) {
        const handlers::Submenu description = build(texts, menuOptions());
        // The menu is the submenu's parent, so the submenu and its actions go when the menu is
        // destroyed.
        auto* submenu = new QMenu(description.title, &menu);
        QActionGroup* group = nullptr;
        for (const handlers::MenuEntry& entry : description.entries)
            addEntry(*submenu, group, entry);
        // The submenu stays visible but greyed when its description is not enabled.
        menu.insertMenu(toolkitFirst, submenu)->setEnabled(description.isEnabled());
    }
    menu.insertSeparator(toolkitFirst);
}

// The caller holds the group across calls, hence the reference to a pointer: it starts null, the
// first grouped option creates it, and a separator sets it back to null so that the next grouped
// option starts another.
void Panel::addEntry(QMenu& submenu, QActionGroup*& group, const handlers::MenuEntry& entry)
{
    if (entry.isSeparator()) {
        submenu.addSeparator();
        group = nullptr;
        return;
    }
    // An option: one of the group since the last separator, or checked on its own.
    if (entry.sets) {
        QAction* option = submenu.addAction(entry.text);
        if (entry.oneOfGroup) {
            // An action group is exclusive by default, so checking one option unchecks the others
            // in it.
            if (!group)
                group = new QActionGroup(&submenu);
            group->addAction(option);
        }
        option->setCheckable(true);
        option->setChecked(entry.checked);
        option->setEnabled(entry.enabled);
        // The triggered signal comes from the user's choice and not from setChecked, so building
        // the menu changes no option. The entry's options are copied, as the description is gone
        // by the time the user chooses.
        connect(option, &QAction::triggered, this,
                [this, sets = *entry.sets] { setMenuOptions(sets); });
        return;
    }
    // A description shows as the tooltip, which a screen reader reads too.
    const bool described = !entry.description.isEmpty();
    QAction* action = described ? new DescribedAction(entry.text, entry.description, &submenu)
                                : new QAction(entry.text, &submenu);
    // Qt menus do not show the tooltips of their actions unless told to.
    if (described)
        submenu.setToolTipsVisible(true);
    submenu.addAction(action);
    connect(action, &QAction::triggered, this, [this, choose = entry.choose] { run(choose); });
}

// Takes over the other panel's pointer and lets go of its own, along with the series chosen there.
// A panel that had joined this one earlier keeps the old pointer, so joining is best thought of as
// pointing at one common source.
void Panel::shareSeries(const Panel& with)
{
    m_series = with.m_series;
}

// The series inside m_menuOptions may be out of date, since another panel can have changed the
// shared one; it is overwritten on the copy handed out.
handlers::MenuOptions Panel::menuOptions() const
{
    handlers::MenuOptions options = m_menuOptions;
    options.series = *m_series;
    return options;
}

// With a series of 0 the other options still take effect while the shared series stays as it was.
void Panel::setMenuOptions(const handlers::MenuOptions& options)
{
    m_menuOptions = options;
    // Never none: an entry that would list none is disabled.
    if (options.series != 0)
        *m_series = options.series;
}

fields::FieldTexts Panel::fieldTexts() const
{
    QStringList texts;
    for (const Field* field : m_fields)
        texts.append(field->text());
    return fields::FieldTexts(texts);
}

// The handler works on a snapshot, and nothing reaches the fields until it returns. Texts are
// written first, then focus, the reason for no result and the result are dealt with, so these act
// on fields that already hold their new texts.
void Panel::run(const handlers::Handler& handler)
{
    fields::FieldTexts fieldTexts = this->fieldTexts();

    handler(fieldTexts);

    // Collected during the loop and recorded after it: each insert that changes a text resets
    // m_jointEdit, so a record made earlier would be lost. With a single typed field, its own undo
    // is enough.
    QList<int> typed;
    for (int i = 0; i < fieldTexts.count(); ++i) {
        // An unwritten field is left alone, even by the same text, which keeps its undo history
        // and cursor.
        if (!fieldTexts.written(i))
            continue;
        if (fieldTexts.typed(i)) {
            // As a paste over the whole text: one step that Ctrl+Z takes back.
            m_fields[i]->selectAll();
            m_fields[i]->insert(fieldTexts.text(i));
            typed.append(i);
        } else {
            // Unlike insert, setText clears the field's undo history, so Ctrl+Z does not bring the
            // former text back.
            m_fields[i]->setText(fieldTexts.text(i));
        }
    }
    // Typed into several fields at once, they are one step too.
    if (typed.size() > 1)
        m_jointEdit = JointEdit{typed};
    if (fieldTexts.focus() >= 0)
        m_fields[fieldTexts.focus()]->FocusAndSelect();
    if (fieldTexts.noResult() != fields::NoResult::None)
        showNoResult(m_fields[fieldTexts.noResultField()], fieldTexts.noResult());
    if (fieldTexts.resultField() >= 0)
        showResult(m_fields[fieldTexts.resultField()], fieldTexts.result(),
                   QList<QLineEdit*>(m_fields.begin(), m_fields.end()));
}

// False means the field should do its own undo or redo. An undo fits while the joint edit stands
// and a redo once it is undone: undone = false with redo = true, for instance, gives false. With
// act false it reports whether a joint step is available and changes nothing.
bool Panel::jointUndo(bool redo, bool act)
{
    if (!m_jointEdit || m_jointEdit->undone != redo)
        return false;
    if (!act)
        return true;
    // Each undo or redo below emits textChanged; without this flag the first would reset
    // m_jointEdit while the loop is still reading its list of fields.
    m_replaying = true;
    for (int field : std::as_const(m_jointEdit->fields))
        redo ? m_fields[field]->redo() : m_fields[field]->undo();
    m_replaying = false;
    // The record stays after an undo, so that the same fields can be redone together.
    m_jointEdit->undone = !redo;
    return true;
}

// The designed place in fractional pixels, grown to the right and downwards where the caption
// needs more room. A 40 by 20 box with a caption of 52 by 15 becomes 52 by 20; the top left corner
// stays put.
QRectF Panel::labelRect(const LabelRow& label) const
{
    const QFont& font = label.font == LabelFont::Field ? fieldFont() : this->font();
    const QFontMetricsF metrics(font);
    const QRectF designed(double(label.left) / kTwipsPerPixel, double(label.top) / kTwipsPerPixel,
                          double(label.width) / kTwipsPerPixel,
                          double(label.height) / kTwipsPerPixel);
    const QSizeF caption = metrics.size(Qt::TextSingleLine, QString::fromUtf16(label.caption));
    return QRectF(designed.topLeft(), designed.size().expandedTo(caption));
}

QList<QRectF> Panel::labelRects() const
{
    QList<QRectF> rects;
    for (const LabelRow& label : m_layout.labels)
        rects.append(labelRect(label));
    return rects;
}

QList<QRectF> Panel::labelInkRects() const
{
    QList<QRectF> rects;
    for (const LabelRow& label : m_layout.labels) {
        const QFontMetricsF metrics(label.font == LabelFont::Field ? fieldFont() : font());
        const QRectF ink = metrics.tightBoundingRect(QString::fromUtf16(label.caption));
        // The tight rectangle is measured from the baseline, so its top is usually negative;
        // adding the ascent moves it to the label's top. With an ascent of 12, ink starting at -9
        // begins 3 pixels below that top.
        rects.append(ink.translated(labelRect(label).topLeft() + QPointF(0, metrics.ascent())));
    }
    return rects;
}

QStringList Panel::labelCaptions() const
{
    QStringList captions;
    for (const LabelRow& label : m_layout.labels)
        captions.append(QString::fromUtf16(label.caption));
    return captions;
}

void Panel::paintEvent(QPaintEvent* event)
{
    // The group box paints its frame and title first, so that the labels and the schematic lie
    // over them.
    QGroupBox::paintEvent(event);
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::WindowText);

    // Labels first, in logical pixels, so their fonts keep their size.
    for (const LabelRow& label : m_layout.labels) {
        // The same rectangle that labelRects reports, so what is painted and what is measured
        // agree.
        const QRectF rect = labelRect(label);
        if (label.opaque)
            painter.fillRect(rect, palette().window());
        painter.setFont(label.font == LabelFont::Field ? fieldFont() : font());
        painter.setPen(ink);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromUtf16(label.caption));
    }

    // The schematic is drawn straight from its tables in twips.
    painter.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    for (const LineRow& line : m_layout.lines) {
        // Level and upright lines are drawn without smoothing to keep their edges sharp. Line23 of
        // the node voltage panel runs level at y = 480; Line25 goes from (3360, 1560) to (3120,
        // 2040) and is smoothed.
        const bool slanted = line.x1 != line.x2 && line.y1 != line.y2;
        painter.setRenderHint(QPainter::Antialiasing, slanted);
        // The painter is scaled to twips by now, so the pen's width in pixels is multiplied back
        // up. The square cap reaches half a width past each end, which fills the corner where two
        // lines meet.
        painter.setPen(QPen(colourOr(line.colour, ink), line.width * kTwipsPerPixel, Qt::SolidLine,
                            Qt::SquareCap));
        painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    }
    // Shapes come after the lines, so a filled one covers the line ends beneath it.
    for (const ShapeRow& shape : m_layout.shapes) {
        // The pen straddles the outline, so the box is drawn in by half its width: a border of 2
        // moves each side in by one pixel.
        const double pen = shape.border * kTwipsPerPixel;
        // The outline lies inside the shape's box.
        const QRectF box = QRectF(shape.left, shape.top, shape.width, shape.height)
                               .adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
        painter.setPen(QPen(ink, pen));
        if (shape.fill == kDefaultColour)
            painter.setBrush(Qt::NoBrush);
        else
            painter.setBrush(shape.fill == kDrawingColour ? ink : QColor::fromRgb(shape.fill));
        if (shape.kind == ShapeKind::Circle) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.drawEllipse(box);
        } else {
            // The hint persists from one shape to the next, so it has to be turned off again after
            // a circle.
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.drawRect(box);
        }
    }
}

} // namespace panels
