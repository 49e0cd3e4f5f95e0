// The adjustable regulator through its real fields and buttons.
#include "formdriver.h"
#include "panels/resulthint.h"

#include <QTest>

class TestRegulatorPanel : public QObject {
    Q_OBJECT

    // Vref, R1, R2 and Vout, the order of the texts in every table below.
    static constexpr const char* kTxt[] = {"TxtJZ", "TxtR1", "TxtR2", "TxtVOut"};

    static void addColumns()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
    }

private slots:
    void solve_data();
    void solve();
    void noResult_data();
    void noResult();
    void startsWithReferenceKeptByReset();
    void enter_data();
    void enter();
    void enterInReferenceDoesNothing();
    void drawing_data();
    void drawing();
};

void TestRegulatorPanel::solve_data()
{
    addColumns();
    const QString any = "abc";
    // The worked examples.
    QTest::newRow("Vout") << "CmdVOut" << QStringList{"1.25", "240", "720", any}
                          << QStringList{"1.25", "240", "720", "5."};
    QTest::newRow("R1") << "CmdVOutR1" << QStringList{"1.25", any, "720", "5"}
                        << QStringList{"1.25", "240.", "720", "5"};
    QTest::newRow("R2") << "CmdVOutR2" << QStringList{"1.25", "240", any, "5"}
                        << QStringList{"1.25", "240", "720.", "5"};
    QTest::newRow("Vout 3.28") << "CmdVOut" << QStringList{"1.25", "240", "390", any}
                               << QStringList{"1.25", "240", "390", "3.28"};
    QTest::newRow("R1 for 3.3V") << "CmdVOutR1" << QStringList{"1.25", any, "1000", "3.3"}
                                 << QStringList{"1.25", "609.76", "1000", "3.3"};
    QTest::newRow("Vout below Vref") << "CmdVOutR1" << QStringList{"1.25", any, "100", "1"}
                                     << QStringList{"1.25", "-500.", "100", "1"};
    QTest::newRow("Vout equal to Vref") << "CmdVOutR2" << QStringList{"1.25", "240", any, "1.25"}
                                        << QStringList{"1.25", "240", ".", "1.25"};
    QTest::newRow("R2 reads as 0") << "CmdVOut" << QStringList{"1.25", "240", "abc", any}
                                   << QStringList{"1.25", "240", "abc", "1.25"};
    // Stripping and the empty-field test.
    QTest::newRow("spaces removed") << "CmdVOut" << QStringList{"1.25", " 2 40", "720", any}
                                    << QStringList{"1.25", "240", "720", "5."};
    QTest::newRow("R2 empty") << "CmdVOut" << QStringList{"1.25", " 240 ", "", "old"}
                              << QStringList{"1.25", "240", "", "old"};
    QTest::newRow("R2 of spaces") << "CmdVOut" << QStringList{"1.25", "240", "  ", "old"}
                                  << QStringList{"1.25", "240", "", "old"};
    QTest::newRow("TxtJZ empty") << "CmdVOutR2" << QStringList{"", " 240", " x ", " 5 "}
                                 << QStringList{"", "240", " x ", "5"};
    QTest::newRow("TxtJZ not stripped") << "CmdVOut" << QStringList{" 1.25", "240", "720", ""}
                                        << QStringList{" 1.25", "240", "720", "5."};
    QTest::newRow("TxtJZ of spaces, Vout") << "CmdVOut" << QStringList{"  ", "240", "720", any}
                                           << QStringList{"  ", "240", "720", "."};
    QTest::newRow("TxtJZ of spaces, R1")
        << "CmdVOutR1" << QStringList{"  ", any, "720", "5"} << QStringList{"  ", ".", "720", "5"};
    // The target is neither stripped, tested nor read.
    QTest::newRow("target of spaces") << "CmdVOutR1" << QStringList{"1.25", " 9 9 ", "720", "5"}
                                      << QStringList{"1.25", "240.", "720", "5"};
    QTest::newRow("target beyond double") << "CmdVOutR2" << QStringList{"1.25", "240", "1e400", "5"}
                                          << QStringList{"1.25", "240", "720.", "5"};
    // Doubles throughout: a single would lose these.
    QTest::newRow("tiny resistors") << "CmdVOut" << QStringList{"1.25", "1e-300", "1e-300", any}
                                    << QStringList{"1.25", "1e-300", "1e-300", "2.5"};
    QTest::newRow("beyond a single's digits")
        << "CmdVOutR1" << QStringList{"1.25", any, "16777217", "2.5"}
        << QStringList{"1.25", "16777217.", "16777217", "2.5"};
}

void TestRegulatorPanel::solve()
{
    QFETCH(QString, button);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    FormDriver form;
    form.setTexts(kTxt, before);

    form.click(button.toLatin1());

    QCOMPARE(form.texts(kTxt), after);
    QCOMPARE(panels::currentNoResult().field, nullptr);
}

void TestRegulatorPanel::noResult_data()
{
    addColumns();
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("field");

    const QString zero = "除数为零，无法计算";
    const QString range = "结果超出范围";
    const QString beyond = "数值超出范围";
    const QString old = "old";
    // A zero divisor, also from a text that reads as 0.
    QTest::newRow("Vout, R1 0") << "CmdVOut" << QStringList{"1.25", " 0 ", "720", old}
                                << QStringList{"1.25", "0", "720", old} << zero << "TxtVOut";
    QTest::newRow("Vout, 0 / 0") << "CmdVOut" << QStringList{"1.25", "0", "0", old}
                                 << QStringList{"1.25", "0", "0", old} << zero << "TxtVOut";
    QTest::newRow("Vout, R1 reads 0")
        << "CmdVOut" << QStringList{"1.25", "abc", "720", old}
        << QStringList{"1.25", "abc", "720", old} << zero << "TxtVOut";
    QTest::newRow("R1, Vout = Vref") << "CmdVOutR1" << QStringList{"1.25", old, " 720", "1.25"}
                                     << QStringList{"1.25", old, "720", "1.25"} << zero << "TxtR1";
    QTest::newRow("R1, 0 / 0") << "CmdVOutR1" << QStringList{"1.25", old, "0", "1.25"}
                               << QStringList{"1.25", old, "0", "1.25"} << zero << "TxtR1";
    QTest::newRow("R2, Vref 0") << "CmdVOutR2" << QStringList{"0", "240", old, "5"}
                                << QStringList{"0", "240", old, "5"} << zero << "TxtR2";
    QTest::newRow("R2, Vref of spaces") << "CmdVOutR2" << QStringList{"  ", "240", old, "5"}
                                        << QStringList{"  ", "240", old, "5"} << zero << "TxtR2";
    // A step beyond the range of a double, at each operation.
    QTest::newRow("Vout, sum") << "CmdVOut" << QStringList{"1.25", "1e308", "1e308", old}
                               << QStringList{"1.25", "1e308", "1e308", old} << range << "TxtVOut";
    QTest::newRow("Vout, quotient")
        << "CmdVOut" << QStringList{"1.25", "1e-300", "1e10", old}
        << QStringList{"1.25", "1e-300", "1e10", old} << range << "TxtVOut";
    QTest::newRow("Vout, product") << "CmdVOut" << QStringList{"10", "1", "1e308", old}
                                   << QStringList{"10", "1", "1e308", old} << range << "TxtVOut";
    QTest::newRow("R1, product") << "CmdVOutR1" << QStringList{"10", old, "1e308", "5"}
                                 << QStringList{"10", old, "1e308", "5"} << range << "TxtR1";
    QTest::newRow("R1, difference") << "CmdVOutR1" << QStringList{"-1e308", old, "1", "1e308"}
                                    << QStringList{"-1e308", old, "1", "1e308"} << range << "TxtR1";
    QTest::newRow("R1, quotient") << "CmdVOutR1" << QStringList{"1", old, "1e305", "1.0000000001"}
                                  << QStringList{"1", old, "1e305", "1.0000000001"} << range
                                  << "TxtR1";
    QTest::newRow("R2, difference") << "CmdVOutR2" << QStringList{"-1e308", "1", old, "1e308"}
                                    << QStringList{"-1e308", "1", old, "1e308"} << range << "TxtR2";
    QTest::newRow("R2, quotient") << "CmdVOutR2" << QStringList{"1e-10", "1", old, "1e300"}
                                  << QStringList{"1e-10", "1", old, "1e300"} << range << "TxtR2";
    QTest::newRow("R2, product") << "CmdVOutR2" << QStringList{"1", "1e10", old, "1e300"}
                                 << QStringList{"1", "1e10", old, "1e300"} << range << "TxtR2";
    // A typed number beyond a double: TxtJZ is read first, then the fields in stripping order.
    QTest::newRow("TxtJZ first") << "CmdVOut" << QStringList{"1e400", "1e400", "1e400", old}
                                 << QStringList{"1e400", "1e400", "1e400", old} << beyond
                                 << "TxtJZ";
    QTest::newRow("Vout: R1 before R2")
        << "CmdVOut" << QStringList{"1.25", "1e 400", "1e400", old}
        << QStringList{"1.25", "1e400", "1e400", old} << beyond << "TxtR1";
    QTest::newRow("Vout: R2") << "CmdVOut" << QStringList{"1.25", "240", "-1e400", old}
                              << QStringList{"1.25", "240", "-1e400", old} << beyond << "TxtR2";
    QTest::newRow("R1: Vout before R2")
        << "CmdVOutR1" << QStringList{"1.25", old, "1e400", "1e400"}
        << QStringList{"1.25", old, "1e400", "1e400"} << beyond << "TxtVOut";
    QTest::newRow("R2: R1 after Vout")
        << "CmdVOutR2" << QStringList{"1.25", "1e400", old, "5"}
        << QStringList{"1.25", "1e400", old, "5"} << beyond << "TxtR1";
    QTest::newRow("before a zero divisor")
        << "CmdVOut" << QStringList{"1.25", "0", "1e400", old}
        << QStringList{"1.25", "0", "1e400", old} << beyond << "TxtR2";
}

void TestRegulatorPanel::noResult()
{
    QFETCH(QString, button);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, hint);
    QFETCH(QString, field);
    FormDriver form;
    form.setTexts(kTxt, before);

    form.click(button.toLatin1());

    QCOMPARE(form.texts(kTxt), after);
    const panels::ShownHint shown = panels::currentNoResult();
    QCOMPARE(shown.text, hint);
    QCOMPARE(shown.field, form.field(field.toLatin1()));
}

void TestRegulatorPanel::startsWithReferenceKeptByReset()
{
    FormDriver form;
    QCOMPARE(form.texts(kTxt), (QStringList{"1.25", "", "", ""}));
    form.setTexts(kTxt, {" 1.2 ", "240", "720", ""});
    form.click("CmdVOut");
    QCOMPARE(form.text("TxtVOut"), "4.8");

    form.click("Command1");

    QCOMPARE(form.texts(kTxt), (QStringList{" 1.2 ", "", "", ""}));
}

void TestRegulatorPanel::enter_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("next");

    const int none = Qt::NoModifier;
    const int enter = Qt::Key_Return;
    QTest::newRow("R1") << "TxtR1" << none << enter << "TxtR2";
    QTest::newRow("R2") << "TxtR2" << none << enter << "TxtVOut";
    QTest::newRow("Vout") << "TxtVOut" << none << enter << "TxtR1";
    QTest::newRow("Shift+Enter") << "TxtR2" << int(Qt::ShiftModifier) << enter << "TxtVOut";
    QTest::newRow("Ctrl+Enter") << "TxtVOut" << int(Qt::ControlModifier) << enter << "TxtR1";
    QTest::newRow("keypad Enter") << "TxtR1" << int(Qt::KeypadModifier) << int(Qt::Key_Enter)
                                  << "TxtR2";
}

void TestRegulatorPanel::enter()
{
    QFETCH(QString, from);
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(QString, next);
    FormDriver form;
    const QStringList filled = {"1.25", " 240", "720 ", "x"};
    form.setTexts(kTxt, filled);

    form.enter(from.toLatin1(), Qt::KeyboardModifiers(modifiers), Qt::Key(key));

    QVERIFY(form.focusedAndSelected(next.toLatin1()));
    QCOMPARE(form.texts(kTxt), filled); // Enter solves nothing
}

void TestRegulatorPanel::enterInReferenceDoesNothing()
{
    FormDriver form;
    const QStringList filled = {"1.25", "240", "720", ""};
    form.setTexts(kTxt, filled);
    form.field("TxtJZ")->setCursorPosition(2);

    form.enter("TxtJZ");

    QCOMPARE(form.focusName(), "TxtJZ");
    QCOMPARE(form.field("TxtJZ")->cursorPosition(), 2);
    QVERIFY(!form.field("TxtJZ")->hasSelectedText());
    QCOMPARE(form.texts(kTxt), filled);
}

void TestRegulatorPanel::drawing_data()
{
    QTest::addColumn<int>("x"); // in twips inside Frame4
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("colour"); // "ink", "background" or a colour's name

    // Up and left of the dots' centres, clear of the wires that cross there.
    QTest::newRow("R1-R2 junction dot") << 1410 << 2500 << "#000000";
    QTest::newRow("middle pin junction dot") << 1890 << 2500 << "#000000";
    QTest::newRow("TxtVOut") << 2400 << 2527 << "#ffffc0";
    QTest::newRow("TxtJZ") << 2810 << 800 << "#ffffff";
    QTest::newRow("body outline") << 1207 << 900 << "ink";
    QTest::newRow("inside R1") << 1447 << 2100 << "background";
    QTest::newRow("input wire") << 3000 << 1680 << "ink";
    QTest::newRow("ground tip") << 1440 << 3590 << "ink";
}

void TestRegulatorPanel::drawing()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, colour);
    FormDriver form;
    const QImage window = form.form()->grab().toImage();
    const QPoint frame = form.form()->findChild<QWidget*>("Frame4")->pos();
    const auto pixel = [&](int xTwips, int yTwips) {
        const QPointF device =
            (QPointF(frame) + QPointF(xTwips, yTwips) / 15.0) * window.devicePixelRatio();
        return window.pixelColor(int(device.x()), int(device.y()));
    };

    const QColor actual = pixel(x, y);
    if (colour == "ink")
        QVERIFY2(qGray(actual.rgb()) < 100, qPrintable(actual.name()));
    else if (colour == "background") // an empty spot of the panel
        QCOMPARE(actual, pixel(600, 600));
    else
        QCOMPARE(actual.name(), colour);
}

QTEST_MAIN(TestRegulatorPanel)
#include "tst_regulatorpanel.moc"
