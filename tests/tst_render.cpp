// The window as drawn: pixels of the schematic, and captions and labels that fit their place.
#include "formdriver.h"
#include "panels/panel.h"

#include <QGroupBox>
#include <QStyleOptionButton>
#include <QTest>

class TestRender : public QObject {
    Q_OBJECT

    FormDriver* m_form = nullptr;
    QImage m_image;

    // The colour at a point given in twips inside a group box, at the window's pixel ratio.
    QColor pixelAt(const char* frame, int xTwips, int yTwips) const
    {
        const QWidget* box = m_form->form()->findChild<QWidget*>(frame);
        const QPointF logical = QPointF(box->pos()) + QPointF(xTwips, yTwips) / 15.0;
        const QPointF device = logical * m_image.devicePixelRatio();
        return m_image.pixelColor(int(device.x()), int(device.y()));
    }

private slots:
    void initTestCase();
    void cleanupTestCase() { delete m_form; }
    void schematicPixels_data();
    void schematicPixels();
    void captionsFit();
    void labelsClearOfControls();
};

void TestRender::initTestCase()
{
    m_form = new FormDriver;
    m_image = m_form->form()->grab().toImage();
    qInfo() << "device pixel ratio" << m_image.devicePixelRatio();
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
}

void TestRender::schematicPixels()
{
    QFETCH(QString, frame);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, colour);

    const QColor actual = pixelAt(frame.toLatin1(), x, y);
    if (colour == "ink")
        QVERIFY2(qGray(actual.rgb()) < 100, qPrintable(actual.name()));
    else if (colour == "background") // an empty spot of the same panel
        QCOMPARE(actual.rgb(), pixelAt(frame.toLatin1(), 3400, 1200).rgb());
    else
        QCOMPARE(actual.name(), colour);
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

QTEST_MAIN(TestRender)
#include "tst_render.moc"
