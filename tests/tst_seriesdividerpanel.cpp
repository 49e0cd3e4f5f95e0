// The series voltage divider through its real fields and buttons.
#include "formdriver.h"

#include <QTest>

class TestSeriesDividerPanel : public QObject {
    Q_OBJECT

    static constexpr const char* kTxt[] = {"Txt(0)", "Txt(1)", "Txt(2)", "Txt(3)"};
    static constexpr const char* kCmd[] = {"Cmd(0)", "Cmd(1)", "Cmd(2)", "Cmd(3)"};

private slots:
    void solve_data();
    void solve();
    void emptyFieldChangesNothing();
    void swap_data();
    void swap();
    void presetSetsVinAndMovesOn_data();
    void presetSetsVinAndMovesOn();
    void enter_data();
    void enter();
    void enterIgnoresOtherKeys();
};

void TestSeriesDividerPanel::solve_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QStringList>("before"); // Txt(0) to Txt(3)
    QTest::addColumn<QStringList>("after");

    const QString any = "abc";
    QTest::newRow("Vout") << 3 << QStringList{"5", "1000", "2000", any}
                          << QStringList{"5", "1000", "2000", "3.33"};
    QTest::newRow("Vin") << 0 << QStringList{any, "1000", "1000", "2.5"}
                         << QStringList{"5.", "1000", "1000", "2.5"};
    QTest::newRow("R1") << 1 << QStringList{"12", any, "1000", "3"}
                        << QStringList{"12", "3000.", "1000", "3"};
    QTest::newRow("R2") << 2 << QStringList{"5", "3000", any, "1.25"}
                        << QStringList{"5", "3000", "1000.", "1.25"};
    QTest::newRow("half") << 3 << QStringList{"1", "1000", "1000", ""}
                          << QStringList{"1", "1000", "1000", ".5"};
    QTest::newRow("12V 10k 4k7") << 3 << QStringList{"12", "10000", "4700", "7"}
                                 << QStringList{"12", "10000", "4700", "3.84"};
    QTest::newRow("R1 for 3.3V") << 1 << QStringList{"5", "", "10000", "3.3"}
                                 << QStringList{"5", "5151.52", "10000", "3.3"};
    QTest::newRow("R2 for 5V") << 2 << QStringList{"12", "1000", "", "5"}
                               << QStringList{"12", "1000", "714.29", "5"};
    QTest::newRow("Vout above Vin")
        << 1 << QStringList{"5", any, "1000", "10"} << QStringList{"5", "-500.", "1000", "10"};
    QTest::newRow("negative Vin") << 3 << QStringList{"-5", "1000", "1000", any}
                                  << QStringList{"-5", "1000", "1000", "-2.5"};
    QTest::newRow("letters not read")
        << 3 << QStringList{"5", "4.7k", "10k", any} << QStringList{"5", "4.7k", "10k", "3.4"};
    QTest::newRow("spaces removed")
        << 3 << QStringList{"5", "1 000", "2000", any} << QStringList{"5", "1000", "2000", "3.33"};
    QTest::newRow("blanks only read as 0")
        << 3 << QStringList{" 5 ", "1000", "  ", " x "} << QStringList{"5", "1000", "", "."};
    QTest::newRow("beyond single is infinite")
        << 3 << QStringList{"5", "1e39", "1000", any} << QStringList{"5", "1e39", "1000", "."};
    QTest::newRow("beyond double is infinite")
        << 3 << QStringList{"5", "1e400", "1000", any} << QStringList{"5", "1e400", "1000", "."};
    QTest::newRow("beyond double, negative") << 0 << QStringList{any, "-1e400", "1000", "2.5"}
                                             << QStringList{"-∞", "-1e400", "1000", "2.5"};
    QTest::newRow("earlier result overwritten")
        << 3 << QStringList{"5", "1000", "2000", "9."} << QStringList{"5", "1000", "2000", "3.33"};
    QTest::newRow("full-width digits") << 3 << QStringList{"５", "１０００", "2000", any}
                                       << QStringList{"５", "１０００", "2000", "3.33"};
    // Divisions by zero are not checked: the display form of the value is written.
    QTest::newRow("Vin with R2 0")
        << 0 << QStringList{any, "1000", "0", "2.5"} << QStringList{"∞", "1000", "0", "2.5"};
    QTest::newRow("R1 with Vout 0")
        << 1 << QStringList{"5", any, "1000", "0"} << QStringList{"5", "∞", "1000", "0"};
    QTest::newRow("R2 with Vin = Vout")
        << 2 << QStringList{"5", "-1000", any, "5"} << QStringList{"5", "-1000", "-∞", "5"};
    QTest::newRow("Vout 0 / 0") << 3 << QStringList{"5", "0", "0", any}
                                << QStringList{"5", "0", "0", "未定义"};
    QTest::newRow("infinity times 0")
        << 0 << QStringList{any, "1000", "0", "0"} << QStringList{"未定义", "1000", "0", "0"};
}

void TestSeriesDividerPanel::solve()
{
    QFETCH(int, k);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    FormDriver form;
    form.setTexts(kTxt, before);

    form.click(kCmd[k]);

    for (int i = 0; i < 4; ++i)
        QCOMPARE(form.text(kTxt[i]), after[i]);
}

void TestSeriesDividerPanel::emptyFieldChangesNothing()
{
    FormDriver form;
    for (int k = 0; k < 4; ++k) {
        const QStringList before = {" 5 ", " 1 000", "2 000 ", "abc"};
        form.setTexts(kTxt, before);
        form.setText(kTxt[(k + 1) % 4], "");

        form.click(kCmd[k]);

        for (int i = 0; i < 4; ++i)
            QCOMPARE(form.text(kTxt[i]), i == (k + 1) % 4 ? QString() : before[i]);
    }
}

void TestSeriesDividerPanel::swap_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("swaps and solves")
        << QStringList{"5", "1000", "2000", ""} << QStringList{"5", "2000", "1000", "1.67"};
    QTest::newRow("no Vin: texts only")
        << QStringList{"", " 1 000", "", "x"} << QStringList{"", "", " 1 000", "x"};
    QTest::newRow("moved text stripped by the solve")
        << QStringList{"5", " 1 000", "2000", ""} << QStringList{"5", "2000", "1000", "1.67"};
}

void TestSeriesDividerPanel::swap()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    FormDriver form;
    form.setTexts(kTxt, before);

    form.click("CmdChange");

    for (int i = 0; i < 4; ++i)
        QCOMPARE(form.text(kTxt[i]), after[i]);
    QCOMPARE(form.focusName(), "CmdChange"); // where the click put it
}

void TestSeriesDividerPanel::presetSetsVinAndMovesOn_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("vin");
    QTest::newRow("CmdV(0)") << "CmdV(0)"
                             << "3.3";
    QTest::newRow("CmdV(1)") << "CmdV(1)"
                             << "5";
    QTest::newRow("CmdV(2)") << "CmdV(2)"
                             << "12";
    QTest::newRow("CmdV(3)") << "CmdV(3)"
                             << "2.5";
    QTest::newRow("CmdV(4)") << "CmdV(4)"
                             << "1.8";
}

void TestSeriesDividerPanel::presetSetsVinAndMovesOn()
{
    QFETCH(QString, button);
    QFETCH(QString, vin);
    FormDriver form;
    form.setTexts(kTxt, {" 7 ", "1000", "2000", "old"});

    form.click(button.toLatin1());

    QCOMPARE(form.text("Txt(0)"), vin);
    QVERIFY(form.focusedAndSelected("Txt(1)"));
    QCOMPARE(form.text("Txt(3)"), "old");
}

void TestSeriesDividerPanel::enter_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("vout");
    QTest::addColumn<QString>("next");

    const QStringList filled = {"5", "1000", "2000", "x"};
    const int none = Qt::NoModifier;
    QTest::newRow("Vin") << 0 << filled << none << int(Qt::Key_Return) << "3.33"
                         << "Txt(1)";
    QTest::newRow("R1") << 1 << filled << none << int(Qt::Key_Return) << "3.33"
                        << "Txt(2)";
    QTest::newRow("R2 selects the result") << 2 << filled << none << int(Qt::Key_Return) << "3.33"
                                           << "Txt(3)";
    QTest::newRow("Vout solves nothing") << 3 << filled << none << int(Qt::Key_Return) << "x"
                                         << "Txt(0)";
    QTest::newRow("R2 empty") << 1 << QStringList{"5", "1000", "", "x"} << none
                              << int(Qt::Key_Return) << "x"
                              << "Txt(2)";
    QTest::newRow("keypad Enter") << 0 << filled << int(Qt::KeypadModifier) << int(Qt::Key_Enter)
                                  << "3.33"
                                  << "Txt(1)";
    QTest::newRow("Shift+Enter") << 0 << filled << int(Qt::ShiftModifier) << int(Qt::Key_Return)
                                 << "3.33"
                                 << "Txt(1)";
    QTest::newRow("Ctrl+Enter") << 1 << filled << int(Qt::ControlModifier) << int(Qt::Key_Return)
                                << "3.33"
                                << "Txt(2)";
}

void TestSeriesDividerPanel::enter()
{
    QFETCH(int, i);
    QFETCH(QStringList, before);
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(QString, vout);
    QFETCH(QString, next);
    FormDriver form;
    form.setTexts(kTxt, before);

    form.enter(kTxt[i], Qt::KeyboardModifiers(modifiers), Qt::Key(key));

    QCOMPARE(form.text("Txt(3)"), vout);
    QCOMPARE(form.focusName(), next);
    QVERIFY(form.focusedAndSelected(next.toLatin1()));
}

void TestSeriesDividerPanel::enterIgnoresOtherKeys()
{
    FormDriver form;
    form.setTexts(kTxt, {"5", "1000", "2000", ""});
    form.field("Txt(0)")->setFocus();

    QTest::keyClick(form.field("Txt(0)"), Qt::Key_Escape);
    QTest::keyClicks(form.field("Txt(0)"), "0");

    QCOMPARE(form.text("Txt(0)"), "50");
    QCOMPARE(form.text("Txt(3)"), "");
    QCOMPARE(form.focusName(), "Txt(0)");
}

QTEST_MAIN(TestSeriesDividerPanel)
#include "tst_seriesdividerpanel.moc"
