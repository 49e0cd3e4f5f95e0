// A calculator panel: a group box that builds its controls and schematic from its layout tables.
#include "panels/panel.h"

#include "panels/field.h"
#include "panels/fonts.h"
#include "panels/resulthint.h"

#include <QPainter>
#include <QPushButton>

namespace panels {

QRect toPixels(int left, int top, int width, int height)
{
    const auto px = [](int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; };
    return QRect(px(left), px(top), px(width), px(height));
}

QPushButton* makeButton(const ButtonRow& row, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf16(row.caption), parent);
    button->setObjectName(row.name);
    button->setGeometry(toPixels(row.left, row.top, row.width, row.height));
    // Enter on a focused button clicks it, as Space does.
    button->setAutoDefault(true);
    return button;
}

namespace {

Field* makeField(const FieldRow& row, QWidget* parent)
{
    auto* field = new Field(QString::fromUtf16(row.text), parent);
    field->setObjectName(row.name);
    field->setGeometry(toPixels(row.left, row.top, row.width, row.height));
    field->setFont(fieldFont());
    field->setAlignment(Qt::AlignCenter);
    QPalette palette = field->palette();
    if (row.background != kDefaultColour)
        palette.setColor(QPalette::Base, QColor::fromRgb(row.background));
    if (row.textColour != kDefaultColour)
        palette.setColor(QPalette::Text, QColor::fromRgb(row.textColour));
    field->setPalette(palette);
    return field;
}

QColor colourOr(QRgb colour, const QColor& fallback)
{
    return colour == kDefaultColour ? fallback : QColor::fromRgb(colour);
}

} // namespace

Panel::Panel(QWidget* parent, const PanelLayout& layout)
    : QGroupBox(parent)
    , m_layout(layout)
{
    for (const FieldRow& row : m_layout.fields)
        m_fields.append(makeField(row, this));
    for (const ButtonRow& row : m_layout.buttons)
        m_buttons.append(makeButton(row, this));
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

void Panel::onClick(int button, Handler handler)
{
    connect(m_buttons[button], &QPushButton::clicked, this,
            [this, handler = std::move(handler)] { run(handler); });
}

void Panel::onEnter(int field, Handler handler)
{
    connect(m_fields[field], &Field::enterPressed, this,
            [this, handler = std::move(handler)] { run(handler); });
}

void Panel::run(const Handler& handler)
{
    QStringList texts;
    for (const Field* field : m_fields)
        texts.append(field->text());
    fields::FieldTexts fieldTexts(texts);

    handler(fieldTexts);

    for (int i = 0; i < fieldTexts.count(); ++i) {
        if (fieldTexts.written(i))
            m_fields[i]->setText(fieldTexts.text(i));
    }
    if (fieldTexts.focus() >= 0)
        m_fields[fieldTexts.focus()]->FocusAndSelect();
    if (fieldTexts.noResult() != fields::NoResult::None)
        showNoResult(m_fields[fieldTexts.noResultField()], fieldTexts.noResult());
}

QRectF Panel::labelRect(const LabelRow& label) const
{
    const QFont& font = label.font == LabelFont::Field ? fieldFont() : this->font();
    const QFontMetricsF metrics(font);
    const QPointF topLeft(double(label.left) / kTwipsPerPixel, double(label.top) / kTwipsPerPixel);
    return QRectF(topLeft, metrics.size(Qt::TextSingleLine, QString::fromUtf16(label.caption)));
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
        rects.append(ink.translated(labelRect(label).topLeft() + QPointF(0, metrics.ascent())));
    }
    return rects;
}

void Panel::paintEvent(QPaintEvent* event)
{
    QGroupBox::paintEvent(event);
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::WindowText);

    // Labels first, in logical pixels, so their fonts keep their size.
    for (const LabelRow& label : m_layout.labels) {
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
        const bool slanted = line.x1 != line.x2 && line.y1 != line.y2;
        painter.setRenderHint(QPainter::Antialiasing, slanted);
        painter.setPen(QPen(colourOr(line.colour, ink), line.width * kTwipsPerPixel, Qt::SolidLine,
                            Qt::SquareCap));
        painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    }
    for (const ShapeRow& shape : m_layout.shapes) {
        const double pen = shape.border * kTwipsPerPixel;
        // The outline lies inside the shape's box.
        const QRectF box = QRectF(shape.left, shape.top, shape.width, shape.height)
                               .adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
        painter.setPen(QPen(ink, pen));
        painter.setBrush(shape.fill == kDefaultColour ? QBrush(Qt::NoBrush)
                                                      : QBrush(QColor::fromRgb(shape.fill)));
        if (shape.kind == ShapeKind::Circle) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.drawEllipse(box);
        } else {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.drawRect(box);
        }
    }
}

} // namespace panels
