// The node voltage panel through its real fields and buttons.
#include "formdriver.h"
#include "panels/resulthint.h"

#include <QTest>

using fields::NoResult;

Q_DECLARE_METATYPE(fields::NoResult)

class TestNodeVoltagePanel : public QObject {
    Q_OBJECT

    static constexpr const char* kT[] = {"TV1", "TV2", "TV3", "TR1", "TR2", "TR3"};
    static constexpr const char* kCmd[] = {"CmdV1", "CmdV2", "CmdV3", "CmdR1", "CmdR2", "CmdR3"};

private slots:
    void solve_data();
    void solve();
    void noResult_data();
    void noResult();
    void enter_data();
    void enter();
    void resetEmptiesTheSix();
};

void TestNodeVoltagePanel::solve_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("before"); // TV1, TV2, TV3, TR1, TR2, TR3
    QTest::addColumn<QStringList>("after");

    const QString any = "abc";
    QTest::newRow("V3") << "CmdV3" << QStringList{"12", "6", any, "2", "3", "6"}
                        << QStringList{"12", "6", "8.", "2", "3", "6"};
    QTest::newRow("V1") << "CmdV1" << QStringList{any, "6", "8", "2", "3", "6"}
                        << QStringList{"12.", "6", "8", "2", "3", "6"};
    QTest::newRow("V2") << "CmdV2" << QStringList{"12", any, "8", "2", "3", "6"}
                        << QStringList{"12", "6.", "8", "2", "3", "6"};
    QTest::newRow("R1") << "CmdR1" << QStringList{"12", "6", "8", any, "3", "6"}
                        << QStringList{"12", "6", "8", "2.", "3", "6"};
    QTest::newRow("R2") << "CmdR2" << QStringList{"12", "6", "8", "2", any, "6"}
                        << QStringList{"12", "6", "8", "2", "3.", "6"};
    QTest::newRow("R3") << "CmdR3" << QStringList{"12", "6", "8", "2", "3", any}
                        << QStringList{"12", "6", "8", "2", "3", "6."};
    QTest::newRow("V3 sums through text")
        << "CmdV3" << QStringList{"5", "0", any, "1000", "1000", "1000"}
        << QStringList{"5", "0", "1.67", "1000", "1000", "1000"};
    QTest::newRow("R3 from the rounded V3")
        << "CmdR3" << QStringList{"5", "0", "1.67", "1000", "1000", any}
        << QStringList{"5", "0", "1.67", "1000", "1000", "1006.02"};
    // Each sum rounded to seven digits: without the text, the quotient would show ".88".
    QTest::newRow("V3 from seven-digit sums")
        << "CmdV3" << QStringList{"5", "3", any, "3300", "6800", "560"}
        << QStringList{"5", "3", ".87", "3300", "6800", "560"};
    QTest::newRow("V3 7.91") << "CmdV3" << QStringList{"12", "5", any, "1000", "2000", "3000"}
                             << QStringList{"12", "5", "7.91", "1000", "2000", "3000"};
    QTest::newRow("V3 negative source") << "CmdV3" << QStringList{"12", "-6", any, "1", "1", "1"}
                                        << QStringList{"12", "-6", "2.", "1", "1", "1"};
    QTest::newRow("negative resistance") << "CmdR3" << QStringList{"12", "6", "10", "2", "3", any}
                                         << QStringList{"12", "6", "10", "2", "3", "-30."};
    QTest::newRow("R1 zero") << "CmdR1" << QStringList{"8", "6", "8", any, "3", "6"}
                             << QStringList{"8", "6", "8", ".", "3", "6"};
    QTest::newRow("spaces removed") << "CmdV1" << QStringList{any, "6", "8", "2", "3", " 6 "}
                                    << QStringList{"12.", "6", "8", "2", "3", "6"};
    QTest::newRow("empty target") << "CmdV3" << QStringList{"12", "6", "", "2", "3", "6"}
                                  << QStringList{"12", "6", "8.", "2", "3", "6"};
    QTest::newRow("spaces in the target")
        << "CmdR2" << QStringList{"1 2", "6", "8", "2", " 9 9 ", "6"}
        << QStringList{"12", "6", "8", "2", "3.", "6"};
    // A source empty, or blanks only: nothing is written or told, the spaces stay removed.
    QTest::newRow("source empty") << "CmdV3" << QStringList{"12", "", "x", "2", "3", "6"}
                                  << QStringList{"12", "", "x", "2", "3", "6"};
    QTest::newRow("source spaces only")
        << "CmdR1" << QStringList{" 1 2", "6", "8", "o l d", "3", "  "}
        << QStringList{"12", "6", "8", "old", "3", ""};
    QTest::newRow("empty before a bad number")
        << "CmdV1" << QStringList{"", "1k", "", "2", "3", "6"}
        << QStringList{"", "1k", "", "2", "3", "6"};
}

void TestNodeVoltagePanel::solve()
{
    QFETCH(QString, button);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    FormDriver form;
    form.setTexts(kT, before);

    form.click(button.toLatin1());

    QCOMPARE(form.texts(kT), after);
    QCOMPARE(panels::currentNoResult().text, QString());
}

void TestNodeVoltagePanel::noResult_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<NoResult>("why");
    QTest::addColumn<QString>("field");

    const QString old = "old";
    QTest::newRow("zero divisor") << "CmdV1" << QStringList{old, "6", "8", "2", "3", "0"}
                                  << QStringList{old, "6", "8", "2", "3", "0"}
                                  << NoResult::ZeroDivisor << "TV1";
    QTest::newRow("R3 zero in the first sum")
        << "CmdV3" << QStringList{"12", "6", " 4 2 ", "2", "3", "0"}
        << QStringList{"12", "6", "42", "2", "3", "0"} << NoResult::ZeroDivisor << "TV3";
    QTest::newRow("no current through R1")
        << "CmdR1" << QStringList{"12", "6", "4", old, "3", "6"}
        << QStringList{"12", "6", "4", old, "3", "6"} << NoResult::ZeroDivisor << "TR1";
    QTest::newRow("infinity vanishes later")
        << "CmdR1" << QStringList{"12", "6", "8", old, "3", "0"}
        << QStringList{"12", "6", "8", old, "3", "0"} << NoResult::ZeroDivisor << "TR1";
    QTest::newRow("sum beyond a single")
        << "CmdV3" << QStringList{"12", "6", old, "1e-39", "3", "6"}
        << QStringList{"12", "6", old, "1e-39", "3", "6"} << NoResult::OutOfRange << "TV3";
    QTest::newRow("result beyond a single")
        << "CmdV1" << QStringList{old, "0", "3e38", "3e38", "1", "1"}
        << QStringList{old, "0", "3e38", "3e38", "1", "1"} << NoResult::OutOfRange << "TV1";
    QTest::newRow("1k in a source")
        << "CmdV3" << QStringList{"12", "6", old, "1k", " 3", "6"}
        << QStringList{"12", "6", old, "1k", "3", "6"} << NoResult::NotANumber << "TR1";
    QTest::newRow("first of the sources")
        << "CmdR3" << QStringList{"12", "6", "8", "x", "1k", old}
        << QStringList{"12", "6", "8", "x", "1k", old} << NoResult::NotANumber << "TR1";
    QTest::newRow("0 / 0") << "CmdR1" << QStringList{"4", "6", "4", old, "3", "6"}
                           << QStringList{"4", "6", "4", old, "3", "6"} << NoResult::ZeroDivisor
                           << "TR1";
}

void TestNodeVoltagePanel::noResult()
{
    QFETCH(QString, button);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(NoResult, why);
    QFETCH(QString, field);
    FormDriver form;
    form.setTexts(kT, before);

    form.click(button.toLatin1());

    QCOMPARE(form.texts(kT), after);
    QCOMPARE(panels::currentNoResult().text, panels::noResultText(why));
    QCOMPARE(panels::currentNoResult().field, form.field(field.toLatin1()));
    QCOMPARE(form.focusName(), button); // where the click put it
}

void TestNodeVoltagePanel::enter_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("TV1") << "TV1"
                         << "TV2";
    QTest::newRow("TV2") << "TV2"
                         << "TV3";
    QTest::newRow("TV3") << "TV3"
                         << "TR1";
    QTest::newRow("TR1") << "TR1"
                         << "TR2";
    QTest::newRow("TR2") << "TR2"
                         << "TR3";
    QTest::newRow("TR3") << "TR3"
                         << "TV1";
}

void TestNodeVoltagePanel::enter()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    FormDriver form;
    // Filled so that a solve would show; Enter must neither strip nor solve.
    const QStringList before = {"1 2", "6", "", "2", "3", " 6 "};
    form.setTexts(kT, before);

    form.enter(from.toLatin1());

    QCOMPARE(form.focusName(), to);
    QVERIFY(form.focusedAndSelected(to.toLatin1()));
    QCOMPARE(form.texts(kT), before);
    QCOMPARE(panels::currentNoResult().text, QString());
}

void TestNodeVoltagePanel::resetEmptiesTheSix()
{
    FormDriver form;
    form.setTexts(kT, {"12", "6", "8", "2", "3", "6"});

    form.click("Command1");

    QCOMPARE(form.texts(kT), QStringList(6, QString()));
}

QTEST_MAIN(TestNodeVoltagePanel)
#include "tst_nodevoltagepanel.moc"
