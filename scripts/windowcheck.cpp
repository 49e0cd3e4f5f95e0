// Checks the calculator's window of another build, shown on the same X display, against this
// build's own: its size, the place and colour of every field, and every pixel of the schematic.
// Text is not compared, since each platform draws it with its own font engine.
#include "app/mainform.h"
#include "panels/panel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>

namespace {

// A slanted line or a circle is anti-aliased: its edge pixels may differ by this much.
constexpr int kColourTolerance = 48;
// Share of the schematic's pixels that must match: a rounding on an anti-aliased edge is
// allowed, a line drawn elsewhere is not.
constexpr double kRequiredSchematicMatch = 0.98;
// Inset of a field's border, whose look belongs to the platform's style.
constexpr int kFieldBorder = 4;
// How far a style may draw outside a control, around a label's caption, below a group box's
// top edge (its caption and the frame's line) and inside its other edges (its frame).
constexpr int kControlMargin = 2;
constexpr int kLabelMargin = 1;
constexpr int kGroupBoxTitle = 16;
constexpr int kGroupBoxFrame = 4;

QTextStream out(stdout);

bool isClose(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= kColourTolerance &&
           qAbs(qGreen(a) - qGreen(b)) <= kColourTolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= kColourTolerance;
}

// A control's rectangle in the window's coordinates.
QRect rectInWindow(const app::MainForm& form, const QWidget& control)
{
    return QRect(control.mapTo(&form, QPoint(0, 0)), control.size());
}

// Where the toolkit draws text or a control of its own style: everything but the schematic.
QImage styledAreas(const app::MainForm& form)
{
    QImage mask(form.size(), QImage::Format_Grayscale8);
    mask.fill(Qt::black);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        if (const auto* panel = qobject_cast<const panels::Panel*>(control)) {
            // The group box's frame and caption, and the labels drawn on it.
            const QRect box = rectInWindow(form, *panel);
            painter.drawRect(box.adjusted(-kControlMargin, -kControlMargin, kControlMargin,
                                          kGroupBoxTitle - box.height()));
            painter.drawRect(box.adjusted(0, 0, kGroupBoxFrame - box.width(), 0));
            painter.drawRect(box.adjusted(box.width() - kGroupBoxFrame, 0, 0, 0));
            painter.drawRect(box.adjusted(0, box.height() - kGroupBoxFrame, 0, 0));
            for (const QRectF& label : panel->labelRects())
                painter.drawRect(
                    label.translated(box.topLeft())
                        .toAlignedRect()
                        .adjusted(-kLabelMargin, -kLabelMargin, kLabelMargin, kLabelMargin));
        } else if (qobject_cast<const QLineEdit*>(control) ||
                   qobject_cast<const QPushButton*>(control)) {
            painter.drawRect(
                rectInWindow(form, *control)
                    .adjusted(-kControlMargin, -kControlMargin, kControlMargin, kControlMargin));
        }
    }
    return mask;
}

int checkFields(const app::MainForm& form, const QImage& ours, const QImage& theirs)
{
    int faults = 0;
    for (const QLineEdit* field : form.findChildren<QLineEdit*>()) {
        const QRect inside =
            rectInWindow(form, *field)
                .adjusted(kFieldBorder, kFieldBorder, -kFieldBorder, -kFieldBorder);
        // The corners of the inside: the text, centred, stays clear of them.
        for (const QPoint& point :
             {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()}) {
            const QRgb expected = ours.pixel(point);
            const QRgb seen = theirs.pixel(point);
            if (!isClose(expected, seen)) {
                out << "field " << field->objectName() << " at " << point.x() << "," << point.y()
                    << ": " << QColor(seen).name() << " where " << QColor(expected).name()
                    << " was drawn\n";
                ++faults;
            }
        }
    }
    return faults;
}

// The share of the pixels that one picture draws outside the styled areas which the other
// draws alike.
// Each pixel that differs is marked on differences.
double drawnAlike(const QImage& styled, const QImage& drawing, const QImage& other,
                  QImage& differences)
{
    const QRgb background = drawing.pixel(drawing.width() / 2, drawing.height() - 1);
    qsizetype drawn = 0;
    qsizetype alike = 0;
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            if (qGray(styled.pixel(x, y)) != 0 || isClose(drawing.pixel(x, y), background))
                continue;
            ++drawn;
            if (isClose(drawing.pixel(x, y), other.pixel(x, y)))
                ++alike;
            else
                differences.setPixel(x, y, qRgb(0xFF, 0x00, 0xFF));
        }
    }
    return drawn == 0 ? 0.0 : double(alike) / double(drawn);
}

// Every line and shape of ours is in theirs, and theirs draws nothing of its own.
int checkSchematic(const app::MainForm& form, const QImage& ours, const QImage& theirs,
                   QImage& differences)
{
    const QImage styled = styledAreas(form);
    const double oursInTheirs = drawnAlike(styled, ours, theirs, differences);
    const double theirsInOurs = drawnAlike(styled, theirs, ours, differences);
    out << "schematic: " << oursInTheirs * 100.0 << " % of ours drawn alike in theirs, "
        << theirsInOurs * 100.0 << " % of theirs in ours\n";
    return oursInTheirs >= kRequiredSchematicMatch && theirsInOurs >= kRequiredSchematicMatch ? 0
                                                                                              : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: windowcheck WINDOW-ID [PICTURE.png [DIFFERENCES.png]]\n";
        return 2;
    }
    bool isNumber = false;
    const WId window = QString::fromLatin1(argv[1]).toULongLong(&isNumber, 0);
    if (!isNumber)
        return 2;

    // Ours is drawn without being mapped: it must not cover theirs on the screen.
    app::MainForm form;
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    QApplication::processEvents();
    const QImage ours = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage theirs =
        QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(
            QImage::Format_RGB32);
    if (argc > 2 && !theirs.save(QString::fromLocal8Bit(argv[2])))
        QTextStream(stderr) << "cannot write " << argv[2] << "\n";

    out << "size: " << theirs.width() << " x " << theirs.height() << "\n";
    if (theirs.size() != ours.size()) {
        out << "expected " << ours.width() << " x " << ours.height() << "\n";
        return 1;
    }
    // Their picture, faded, with what differs in magenta.
    QImage differences = theirs;
    QPainter(&differences).fillRect(differences.rect(), QColor(255, 255, 255, 160));
    const int faults =
        checkFields(form, ours, theirs) + checkSchematic(form, ours, theirs, differences);
    if (argc > 3 && !differences.save(QString::fromLocal8Bit(argv[3])))
        QTextStream(stderr) << "cannot write " << argv[3] << "\n";
    out << (faults == 0 ? "same layout\n" : "layout differs\n");
    return faults == 0 ? 0 : 1;
}
