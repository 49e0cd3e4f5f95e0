// The series voltage divider through its real fields and buttons: swap, presets, and keys other
// than Enter (Enter itself is in tst_panel, with the other panels').
#include "panels/seriesdividerpanel.h"
#include "support/fieldnames.h"
#include "support/formdriver.h"

#include <QTest>

// Drives the real panel through FormDriver, setting texts by field name, clicking or typing, and
// reading back texts and focus. Field names run Vin, R1, R2, Vout, as in the before and after
// lists. The swap button exchanges the R1 and R2 texts and then solves for Vout, while a preset
// only fills in Vin and moves on. Each test builds its own form, so nothing carries over between
// rows.
class TestSeriesDividerPanel : public QObject {
    Q_OBJECT

    const QStringList m_fieldNames = tests::fieldNames<panels::SeriesDividerPanel>();

private slots:
    void swap_data();
    void swap();
    void presetSetsVinAndMovesOn_data();
    void presetSetsVinAndMovesOn();
    void enterIgnoresOtherKeys();
};

void TestSeriesDividerPanel::swap_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // 5 × 1000 / (2000 + 1000) = 1.67, computed after the exchange.
    QTest::newRow("swaps and solves")
        << QStringList{"5", "1000", "2000", ""} << QStringList{"5", "2000", "1000", "1.67"};
    // The exchange needs no valid input, but the solve after it gives up on the empty Vin: the
    // spaces stay in the moved text and Vout keeps its "x".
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
    form.setTexts(m_fieldNames, before);

    form.click("CmdChange");

    for (int i = 0; i < 4; ++i)
        QCOMPARE(form.text(m_fieldNames[i]), after[i]);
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
    form.setTexts(m_fieldNames, {" 7 ", "1000", "2000", "old"});

    form.click(button);

    QCOMPARE(form.text("Txt(0)"), vin);
    // R1's text is selected, so that typing replaces it at once.
    QVERIFY(form.focusedAndSelected("Txt(1)"));
    // A preset does not solve: the earlier Vout stays until the user asks for a new one.
    QCOMPARE(form.text("Txt(3)"), "old");
}

void TestSeriesDividerPanel::enterIgnoresOtherKeys()
{
    FormDriver form;
    form.setTexts(m_fieldNames, {"5", "1000", "2000", ""});
    form.field("Txt(0)")->setFocus();

    QTest::keyClick(form.field("Txt(0)"), Qt::Key_Escape);
    QTest::keyClicks(form.field("Txt(0)"), "0");

    // The digit is added after the 5, since setFocus() selects nothing; selected text would have
    // been replaced, leaving "0".
    QCOMPARE(form.text("Txt(0)"), "50");
    // All three inputs are filled, so a solve set off by either key would have shown here.
    QCOMPARE(form.text("Txt(3)"), "");
    QCOMPARE(form.focusName(), "Txt(0)");
}

QTEST_MAIN(TestSeriesDividerPanel)
#include "tst_seriesdividerpanel.moc"
