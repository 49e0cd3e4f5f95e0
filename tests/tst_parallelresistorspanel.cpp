// The parallel resistors panel through its real fields, buttons and drawing: the places of its
// controls and its pixels.
#include "panels/panel.h"
#include "panels/parallelresistorspanel.h"
#include "support/fieldnames.h"
#include "support/formdriver.h"
#include "support/windowpicture.h"

#include <QTest>

class TestParallelResistorsPanel : public QObject {
    Q_OBJECT

    const QStringList m_fieldNames = tests::fieldNames<panels::ParallelResistorsPanel>();
    static constexpr const char* kCmdR[] = {"CmdR(0)", "CmdR(1)", "CmdR(2)"};

private slots:
    void controlsInPlace();
    void labelsInsideResistors();
    void drawsTerminalsAndTotalField();
};

void TestParallelResistorsPanel::controlsInPlace()
{
    FormDriver form;
    const QString captions[] = {"? R1(Ω)", "? R2(Ω)", "? R总(Ω)"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(form.field(m_fieldNames[i])->geometry(), QRect(48, 160 + 28 * i, 97, 25));
        QCOMPARE(form.field(m_fieldNames[i])->alignment(), Qt::AlignCenter);
        QCOMPARE(form.button(kCmdR[i])->geometry(), QRect(152, 160 + 28 * i, 81, 25));
        QCOMPARE(form.button(kCmdR[i])->text(), captions[i]);
        QCOMPARE(form.button(kCmdR[i])->parentWidget()->objectName(), "Frame2");
    }
}

void TestParallelResistorsPanel::labelsInsideResistors()
{
    FormDriver form;
    const auto* panel = form.form()->findChild<panels::Panel*>("Frame2");
    QVERIFY(panel);
    const QList<QRectF> labels = panel->labelRects();
    QCOMPARE(labels.size(), 3);
    // "R1" and "R2" stand inside the bodies Shape4 and Shape5.
    QVERIFY(tests::toLogical(160, 840, 255, 975).contains(labels[0]));
    QVERIFY(tests::toLogical(765, 840, 255, 975).contains(labels[1]));
    // "R总值" is as wide as its row, wider than its caption, between the terminals' rows.
    QCOMPARE(labels[2].topLeft(), tests::toLogical(QPoint(1920, 1200)));
    QCOMPARE(labels[2].width(), tests::toLogical(1920, 1200, 570, 180).width());
}

void TestParallelResistorsPanel::drawsTerminalsAndTotalField()
{
    FormDriver form;
    const tests::WindowPicture picture(form.form());
    const auto pixelAt = [&picture](int x, int y) { return picture.at("Frame2", x, y); };

    // The centres of the red terminals Shape3(2) and Shape3(3), and of a black junction dot.
    QCOMPARE(pixelAt(1560 + 127, 360 + 127), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(pixelAt(1560 + 127, 2040 + 127), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(pixelAt(860 + 52, 430 + 52), QColor(0x00, 0x00, 0x00));
    // Inside the empty fields: only R总 is light green.
    QCOMPARE(pixelAt(720 + 727, 3240 + 187), QColor(0xC0, 0xFF, 0xC0));
    QVERIFY(pixelAt(720 + 727, 2400 + 187) != QColor(0xC0, 0xFF, 0xC0));
}

QTEST_MAIN(TestParallelResistorsPanel)
#include "tst_parallelresistorspanel.moc"
