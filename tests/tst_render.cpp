// The window as drawn: pixels of the schematic, and captions and labels that fit their place.
#include "fields/numbertext.h"
#include "panels/fonts.h"
#include "panels/panel.h"
#include "panels/resulthint.h"
#include "support/formdriver.h"
#include "support/windowpicture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRawFont>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>

#include <limits>
#include <memory>

class TestRender : public QObject {
    Q_OBJECT

    FormDriver* m_form = nullptr;
    tests::WindowPicture* m_picture = nullptr;
    // The application's fonts as they were before the window was made.
    QFont m_defaultFont;
    QFont m_menuFont;
    QFont m_tipFont;

private slots:
    void initTestCase();
    void cleanupTestCase()
    {
        delete m_picture;
        delete m_form;
    }
    void keepsItsProportions();
    void linesStaySharp_data();
    void linesStaySharp();
    void schematicPixels_data();
    void schematicPixels();
    void captionsFit();
    void fontsTakeTheFaceOfTheirList();
    void firstFaceDrawsAllText();
    void popupsKeepTheDefaultFonts();
    void labelsClearOfControls();
    void fieldsReadableUnderDarkPalette();
    void dotsVisibleUnderDarkPalette_data();
    void dotsVisibleUnderDarkPalette();
};

void TestRender::initTestCase()
{
    m_defaultFont = QApplication::font();
    m_menuFont = QApplication::font("QMenu");
    m_tipFont = QToolTip::font();
    m_form = new FormDriver;
    m_picture = new tests::WindowPicture(m_form->form());
    qInfo() << "device pixel ratio" << m_picture->image().devicePixelRatio();
}

// At any scale the window keeps its size in logical pixels; its image has that many times more.
void TestRender::keepsItsProportions()
{
    const qreal ratio = m_picture->image().devicePixelRatio();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    QCOMPARE(m_form->form()->size(), tests::kWindowPixels);
    QCOMPARE(m_picture->image().size(), (QSizeF(tests::kWindowPixels) * ratio).toSize());
    QCOMPARE(m_form->form()->findChild<QWidget*>("Frame1")->geometry(), QRect(8, 8, 241, 249));
}

void TestRender::linesStaySharp_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QPoint>("from"); // twips, on one side of the line
    QTest::addColumn<QPoint>("to");   // twips, on the other side, straight across it
    QTest::addColumn<int>("width");   // logical pixels

    QTest::newRow("lead to R1, across") << "Frame1" << QPoint(540, 1260) << QPoint(660, 1260) << 1;
    QTest::newRow("ground top bar, down")
        << "Frame1" << QPoint(420, 3300) << QPoint(420, 3400) << 1;
    QTest::newRow("R1 outline, left side")
        << "Frame1" << QPoint(450, 1747) << QPoint(540, 1747) << 1;
    QTest::newRow("R2 outline, bottom side")
        << "Frame1" << QPoint(520, 3200) << QPoint(520, 3300) << 1;
}

// A line of w logical pixels covers w times the ratio device pixels, rounded either way, all
// of them in the ink itself: no lighter pixels smeared on either side.
void TestRender::linesStaySharp()
{
    QFETCH(QString, frame);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);

    const QWidget* box = m_form->form()->findChild<QWidget*>(frame.toLatin1());
    const QRgb ink = box->palette().color(QPalette::WindowText).rgb();
    const QRgb background = m_picture->at(frame.toLatin1(), 3400, 1200).rgb();
    const qreal ratio = m_picture->image().devicePixelRatio();
    const QPoint start = m_picture->devicePoint(box, from);
    const QPoint end = m_picture->devicePoint(box, to);
    const QPoint step = (end - start) / qMax(qAbs(end.x() - start.x()), qAbs(end.y() - start.y()));

    int inked = 0;
    for (QPoint p = start; p != end; p += step) {
        const QColor colour = m_picture->image().pixelColor(p);
        if (colour.rgb() == ink)
            ++inked;
        else
            QVERIFY2(colour.rgb() == background, qPrintable(colour.name() + " smeared"));
    }
    QVERIFY2(inked >= qFloor(width * ratio) && inked <= qCeil(width * ratio),
             qPrintable(QString("%1 device pixels").arg(inked)));
}

void TestRender::schematicPixels_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("colour"); // "ink", "background" or a colour's name

    QTest::newRow("input terminal") << "Frame1" << 607 << 967 << "#ff0000";
    QTest::newRow("output terminal") << "Frame1" << 247 << 2407 << "#ff0000";
    QTest::newRow("junction dot") << "Frame1" << 610 << 2390 << "#000000";
    QTest::newRow("Vout field") << "Frame1" << 900 << 2347 << "#c0ffc0";
    QTest::newRow("R1 outline, left") << "Frame1" << 488 << 1747 << "ink";
    QTest::newRow("R1 body") << "Frame1" << 607 << 1747 << "background";
    QTest::newRow("R2 outline, right") << "Frame1" << 727 << 2947 << "ink";
    QTest::newRow("ground top bar") << "Frame1" << 400 << 3362 << "ink";
    QTest::newRow("below the ground") << "Frame1" << 600 << 3540 << "background";
    QTest::newRow("node arrow head") << "Frame3" << 3120 << 1965 << "#ff0000";
    QTest::newRow("node dot") << "Frame3" << 3352 << 1552 << "ink";
    QTest::newRow("TV1 field") << "Frame3" << 300 << 800 << "#ffffc0";
    QTest::newRow("TV3 field") << "Frame3" << 2000 << 2640 << "#ffffc0";
}

void TestRender::schematicPixels()
{
    QFETCH(QString, frame);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, colour);

    tests::verifyColour(m_picture->at(frame.toLatin1(), x, y), colour,
                        m_picture->at(frame.toLatin1(), 3400, 1200));
}

void TestRender::captionsFit()
{
    for (QPushButton* button : m_form->form()->findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        QVERIFY2(text.width() <= contents.width() && text.height() <= button->height(),
                 qPrintable(button->objectName()));
    }
    for (QGroupBox* box : m_form->form()->findChildren<QGroupBox*>()) {
        const int title = box->fontMetrics().horizontalAdvance(box->title());
        QVERIFY2(title < box->width() - 16, qPrintable(box->objectName()));
    }
    for (panels::Field* field : m_form->form()->findChildren<panels::Field*>())
        QVERIFY2(field->fontMetrics().height() <= field->height() - 4,
                 qPrintable(field->objectName()));
}

void TestRender::labelsClearOfControls()
{
    for (panels::Panel* panel : m_form->form()->findChildren<panels::Panel*>()) {
        for (const QRectF& label : panel->labelRects())
            QVERIFY(panel->rect().contains(label.toAlignedRect()));
        for (const QRectF& label : panel->labelInkRects()) {
            for (const QWidget* control : panel->findChildren<QWidget*>()) {
                QVERIFY2(!label.intersects(QRectF(control->geometry())),
                         qPrintable(panel->objectName() + " " + control->objectName()));
            }
        }
    }
}

// The fonts ask only for the faces from the first one installed: the face they get is the one
// the whole list of Song faces gives.
void TestRender::fontsTakeTheFaceOfTheirList()
{
    for (const QFont* font : {&panels::windowFont(), &panels::fieldFont()}) {
        QFont whole = *font;
        whole.setFamilies(panels::songFamilies());
        const QFontInfo got(*font);
        const QFontInfo expected(whole);
        QCOMPARE(got.family(), expected.family());
        QCOMPARE(got.styleName(), expected.styleName());
        QCOMPARE(got.pixelSize(), expected.pixelSize());
    }
}

// When the fonts name one face alone, that face has a glyph for every character the window
// shows: captions, labels, the fields' texts and every text a solve can write. None of them is
// drawn from another face.
void TestRender::firstFaceDrawsAllText()
{
    if (panels::windowFont().families().size() > 1)
        QSKIP("the first Song face installed cannot draw all of the window's text");
    QStringList texts = {fields::FormatResult(-1234567.89),
                         fields::FormatResult(std::numeric_limits<double>::quiet_NaN()),
                         fields::FormatResult(-std::numeric_limits<double>::infinity())};
    const QWidget* window = m_form->form();
    for (const QGroupBox* box : window->findChildren<QGroupBox*>())
        texts << box->title();
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        texts << button->text();
    for (const panels::Field* field : window->findChildren<panels::Field*>())
        texts << field->text();
    for (const panels::Panel* panel : window->findChildren<panels::Panel*>())
        texts << panel->labelCaptions();

    for (const QFont* font : {&panels::windowFont(), &panels::fieldFont()}) {
        QFont alone = *font;
        alone.setStyleStrategy(QFont::NoFontMerging);
        const QRawFont face = QRawFont::fromFont(alone);
        for (const QString& text : texts) {
            for (const QChar character : text) {
                QVERIFY2(character.isSpace() || face.supportsCharacter(character),
                         qPrintable(face.familyName() + " has no " + character));
            }
        }
    }
}

// The no-result hint and a field's context menu are made after the window, in the fonts the
// application had before it: the window's fonts stay the window's own.
void TestRender::popupsKeepTheDefaultFonts()
{
    QCOMPARE(QApplication::font(), m_defaultFont);

    panels::Field* field = m_form->field("TR1");
    panels::showNoResult(field, fields::NoResult::ZeroDivisor);
    const auto* hint = m_form->form()->findChild<QLabel*>("NoResultHint");
    QVERIFY(hint);
    QCOMPARE(hint->font(), m_tipFont);
    QCOMPARE(QFontInfo(hint->font()).family(), QFontInfo(m_tipFont).family());

    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QCOMPARE(menu->font(), m_menuFont);
    QCOMPARE(QFontInfo(menu->font()).family(), QFontInfo(m_menuFont).family());
}

namespace {

// A dark desktop palette, as dark themes of the desktops give: light text on a dark base.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2A, 0x2A, 0x2A);
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, window);
    dark.setColor(QPalette::Base, base);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        dark.setColor(role, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

// The relative luminance of a colour on a screen, for the contrast ratio of two colours.
double luminance(const QColor& colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace

// Every field's text keeps a contrast of at least 4.5 : 1 to its background under a dark
// palette: measured between the background beside the text and its strongest ink.
void TestRender::fieldsReadableUnderDarkPalette()
{
    const QPalette previous = QApplication::palette();
    QApplication::setPalette(darkPalette());
    {
        FormDriver form;
        for (panels::Field* field : form.form()->findChildren<panels::Field*>()) {
            field->setText(QStringLiteral("88"));
            const QImage image = field->grab().toImage();
            const qreal ratio = image.devicePixelRatio();
            const QColor background =
                image.pixelColor(QPointF(6 * ratio, field->height() / 2 * ratio).toPoint());
            // Inside the field's frame, which has colours of its own.
            const QRect inside = QRect(QPoint(0, 0), image.size()).adjusted(6, 6, -6, -6);
            double strongest = 1;
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                for (int x = inside.left(); x <= inside.right(); ++x)
                    strongest = std::max(strongest, contrast(background, image.pixelColor(x, y)));
            }
            QVERIFY2(strongest >= 4.5,
                     qPrintable(field->objectName() + " " + QString::number(strongest, 'f', 2)));
        }
    }
    QApplication::setPalette(previous);
}

void TestRender::dotsVisibleUnderDarkPalette_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QPoint>("centre"); // twips
    QTest::addColumn<bool>("red");

    QTest::newRow("Shape3(0) input terminal") << "Frame1" << QPoint(607, 967) << true;
    QTest::newRow("Shape3(1) output terminal") << "Frame1" << QPoint(247, 2407) << true;
    QTest::newRow("Shape3(4) junction") << "Frame1" << QPoint(610, 2390) << false;
    QTest::newRow("Shape3(2) upper terminal") << "Frame2" << QPoint(1687, 487) << true;
    QTest::newRow("Shape3(3) lower terminal") << "Frame2" << QPoint(1687, 2167) << true;
    QTest::newRow("Shape3(5) upper junction") << "Frame2" << QPoint(912, 482) << false;
    QTest::newRow("Shape3(6) lower junction") << "Frame2" << QPoint(907, 2152) << false;
    QTest::newRow("Shape3(7) node") << "Frame3" << QPoint(3352, 1552) << false;
    QTest::newRow("Shape3(8) R1-R2 junction") << "Frame4" << QPoint(1432, 2527) << false;
    QTest::newRow("Shape3(9) middle pin junction") << "Frame4" << QPoint(1912, 2527) << false;
}

// The junction dots, black in the default palette, take the drawing colour as the lines do and
// stand out from a dark panel as the text does; the red terminals stay red.
void TestRender::dotsVisibleUnderDarkPalette()
{
    QFETCH(QString, frame);
    QFETCH(QPoint, centre);
    QFETCH(bool, red);
    const QPalette previous = QApplication::palette();
    QApplication::setPalette(darkPalette());
    {
        FormDriver form;
        const tests::WindowPicture picture(form.form());
        const QColor dot = picture.at(frame.toLatin1(), centre.x(), centre.y());
        const QColor panel = picture.at(frame.toLatin1(), 3400, 1200);
        if (red) {
            QCOMPARE(dot.name(), "#ff0000");
        } else {
            QCOMPARE(dot, darkPalette().color(QPalette::WindowText));
            QVERIFY2(contrast(dot, panel) >= 4.5,
                     qPrintable(QString::number(contrast(dot, panel))));
        }
    }
    QApplication::setPalette(previous);
}

QTEST_MAIN(TestRender)
#include "tst_render.moc"
