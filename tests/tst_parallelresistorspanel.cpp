// The parallel resistors panel through its real fields, buttons and drawing.
#include "formdriver.h"
#include "panels/panel.h"

#include <QImage>
#include <QTest>

class TestParallelResistorsPanel : public QObject {
    Q_OBJECT

    static constexpr const char* kTR[] = {"TR(0)", "TR(1)", "TR(2)"};
    static constexpr const char* kCmdR[] = {"CmdR(0)", "CmdR(1)", "CmdR(2)"};

    // Where the panel's group box lies in the window, in twips.
    static constexpr int kFrameLeft = 3840;
    static constexpr int kFrameTop = 120;

    // The window's pixel at a point of the panel given in twips.
    static QColor pixelAt(const QImage& window, int x, int y)
    {
        const double scale = window.devicePixelRatio();
        const QPoint pixel(int((kFrameLeft + x) / 15.0 * scale),
                           int((kFrameTop + y) / 15.0 * scale));
        return window.pixelColor(pixel);
    }

private slots:
    void solve_data();
    void solve();
    void enter_data();
    void enter();
    void resetEmptiesFields();
    void controlsInPlace();
    void labelsInsideResistors();
    void drawsTerminalsAndTotalField();
};

void TestParallelResistorsPanel::solve_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<QStringList>("before"); // TR(0) to TR(2)
    QTest::addColumn<QStringList>("after");

    const QString any = "abc";
    QTest::newRow("R总") << 2 << QStringList{"220", "330", any}
                         << QStringList{"220", "330", "132."};
    QTest::newRow("R1") << 0 << QStringList{any, "330", "132"} << QStringList{"220.", "330", "132"};
    QTest::newRow("R2") << 1 << QStringList{"220", any, "132"} << QStringList{"220", "330.", "132"};
    QTest::newRow("R总 1k 2k") << 2 << QStringList{"1000", "2000", ""}
                               << QStringList{"1000", "2000", "666.67"};
    QTest::newRow("R2 from a rounded total")
        << 1 << QStringList{"1000", "", "666.67"} << QStringList{"1000", "2000.03", "666.67"};
    QTest::newRow("equal halves") << 2 << QStringList{"100", "100", "9."}
                                  << QStringList{"100", "100", "50."};
    QTest::newRow("below one") << 2 << QStringList{"1", "1", any} << QStringList{"1", "1", ".5"};
    QTest::newRow("total above R2 gives negative R1")
        << 0 << QStringList{any, "100", "150"} << QStringList{"-300.", "100", "150"};
    QTest::newRow("letters not read")
        << 2 << QStringList{"4.7k", "4.7k", any} << QStringList{"4.7k", "4.7k", "2.35"};
    QTest::newRow("no number counts as 0")
        << 2 << QStringList{"abc", "100", any} << QStringList{"abc", "100", "."};
    QTest::newRow("spaces removed")
        << 2 << QStringList{" 2 20", "330", " a b "} << QStringList{"220", "330", "132."};
    QTest::newRow("beyond single is infinite")
        << 2 << QStringList{"1e39", "100", any} << QStringList{"1e39", "100", "未定义"};
    QTest::newRow("beyond double is infinite")
        << 2 << QStringList{"1e400", "100", any} << QStringList{"1e400", "100", "未定义"};
    // 1e40 would overflow a single: the product is taken in double precision.
    QTest::newRow("product beyond single") << 2 << QStringList{"1e20", "1e20", any}
                                           << QStringList{"1e20", "1e20", "50000000000000000000."};
    // Divisions by zero are not checked: the display form of the value is written.
    QTest::newRow("R1 with R2 = R总")
        << 0 << QStringList{any, "100", "100"} << QStringList{"∞", "100", "100"};
    QTest::newRow("R2 with R1 = R总")
        << 1 << QStringList{"-50", any, "-50"} << QStringList{"-50", "∞", "-50"};
    QTest::newRow("R总 with R1 = -R2")
        << 2 << QStringList{"100", "-100", any} << QStringList{"100", "-100", "-∞"};
    QTest::newRow("R总 0 / 0") << 2 << QStringList{"0", "0", any}
                               << QStringList{"0", "0", "未定义"};
    // A source field empty, or of spaces only: nothing is solved, yet whatever the button,
    // all three fields have lost their spaces.
    QTest::newRow("R总 without R2")
        << 2 << QStringList{" 2 20", "", " 1 32"} << QStringList{"220", "", "132"};
    QTest::newRow("R1 without R总")
        << 0 << QStringList{"old ", "330", ""} << QStringList{"old", "330", ""};
    QTest::newRow("R2 without R1")
        << 1 << QStringList{"", " x ", "132"} << QStringList{"", "x", "132"};
    QTest::newRow("R总 with R1 of spaces")
        << 2 << QStringList{"  ", "330", "old"} << QStringList{"", "330", "old"};
    QTest::newRow("R1 with R2 of spaces")
        << 0 << QStringList{"", " ", "132"} << QStringList{"", "", "132"};
    QTest::newRow("all empty") << 1 << QStringList{"", "", ""} << QStringList{"", "", ""};
}

void TestParallelResistorsPanel::solve()
{
    QFETCH(int, i);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    FormDriver form;
    form.setTexts(kTR, before);

    form.click(kCmdR[i]);

    QCOMPARE(form.texts(kTR), after);
}

void TestParallelResistorsPanel::enter_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("next");

    const int none = Qt::NoModifier;
    const int enter = Qt::Key_Return;
    QTest::newRow("R1 to R2") << 0 << none << enter << "TR(1)";
    QTest::newRow("R2 to R总") << 1 << none << enter << "TR(2)";
    QTest::newRow("R总 back to R1") << 2 << none << enter << "TR(0)";
    QTest::newRow("keypad Enter") << 2 << int(Qt::KeypadModifier) << int(Qt::Key_Enter) << "TR(0)";
    QTest::newRow("Shift+Enter") << 0 << int(Qt::ShiftModifier) << enter << "TR(1)";
    QTest::newRow("Ctrl+Enter") << 1 << int(Qt::ControlModifier) << enter << "TR(2)";
}

void TestParallelResistorsPanel::enter()
{
    QFETCH(int, i);
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(QString, next);
    FormDriver form;
    // Filled and spaced, so a strip or a solve would show.
    const QStringList before = {" 2 20", "330 ", " x"};
    form.setTexts(kTR, before);

    form.enter(kTR[i], Qt::KeyboardModifiers(modifiers), Qt::Key(key));

    QCOMPARE(form.texts(kTR), before);
    QCOMPARE(form.focusName(), next);
    QVERIFY(form.focusedAndSelected(next.toLatin1()));
}

void TestParallelResistorsPanel::resetEmptiesFields()
{
    FormDriver form;
    form.setTexts(kTR, {"220", " 330", "132."});

    form.click("Command1");

    QCOMPARE(form.texts(kTR), QStringList({"", "", ""}));
}

void TestParallelResistorsPanel::controlsInPlace()
{
    FormDriver form;
    const QString captions[] = {"? R1(Ω)", "? R2(Ω)", "? R总(Ω)"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(form.field(kTR[i])->geometry(), QRect(48, 160 + 28 * i, 97, 25));
        QCOMPARE(form.field(kTR[i])->alignment(), Qt::AlignCenter);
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
    QVERIFY(QRectF(160 / 15.0, 840 / 15.0, 255 / 15.0, 975 / 15.0).contains(labels[0]));
    QVERIFY(QRectF(765 / 15.0, 840 / 15.0, 255 / 15.0, 975 / 15.0).contains(labels[1]));
    // "R总值" is as wide as its row, wider than its caption, between the terminals' rows.
    QCOMPARE(labels[2].topLeft(), QPointF(1920 / 15.0, 1200 / 15.0));
    QCOMPARE(labels[2].width(), 570 / 15.0);
}

void TestParallelResistorsPanel::drawsTerminalsAndTotalField()
{
    FormDriver form;
    const QImage window = form.form()->grab().toImage();

    // The centres of the red terminals Shape3(2) and Shape3(3), and of a black junction dot.
    QCOMPARE(pixelAt(window, 1560 + 127, 360 + 127), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(pixelAt(window, 1560 + 127, 2040 + 127), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(pixelAt(window, 860 + 52, 430 + 52), QColor(0x00, 0x00, 0x00));
    // Inside the empty fields: only R总 is light green.
    QCOMPARE(pixelAt(window, 720 + 727, 3240 + 187), QColor(0xC0, 0xFF, 0xC0));
    QVERIFY(pixelAt(window, 720 + 727, 2400 + 187) != QColor(0xC0, 0xFF, 0xC0));
}

QTEST_MAIN(TestParallelResistorsPanel)
#include "tst_parallelresistorspanel.moc"
