// What every panel does alike, one table over all four through the real window: Enter moves on
// through the panel's cycle, with Shift, Ctrl or the keypad's Enter as well, and does what the
// panel's Enter does besides; a solve writes back its texts and shows the hint of a missing
// result at the field concerned; and what the check of a panel's tables finds.
#include "panels/layout.h"
#include "panels/nodevoltagepanel.h"
#include "panels/parallelresistorspanel.h"
#include "panels/regulatorpanel.h"
#include "panels/resulthint.h"
#include "panels/seriesdividerpanel.h"
#include "support/fieldnames.h"
#include "support/formdriver.h"

#include <QTest>

class TestPanel : public QObject {
    Q_OBJECT

    // Each panel's fields in the order of its quantities, the order of the texts in the tables.
    static QStringList seriesDivider() { return tests::fieldNames<panels::SeriesDividerPanel>(); }
    static QStringList parallelResistors()
    {
        return tests::fieldNames<panels::ParallelResistorsPanel>();
    }
    static QStringList nodeVoltage() { return tests::fieldNames<panels::NodeVoltagePanel>(); }
    static QStringList regulator() { return tests::fieldNames<panels::RegulatorPanel>(); }

private slots:
    void enter_data();
    void enter();
    void solveShowsWhyThereIsNoResult_data();
    void solveShowsWhyThereIsNoResult();
    void faultsOfTheTables_data();
    void faultsOfTheTables();
};

void TestPanel::enter_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("next"); // has the focus afterwards, its whole text selected

    const int none = Qt::NoModifier;
    const int enter = Qt::Key_Return;

    // The series divider: Enter in Vin, R1 or R2 also solves Vout.
    const QStringList series = seriesDivider();
    const QStringList filled = {"5", "1000", "2000", "x"};
    const QStringList solved = {"5", "1000", "2000", "3.33"};
    QTest::newRow("串联分压 Vin") << series << filled << "Txt(0)" << none << enter << solved
                                  << "Txt(1)";
    QTest::newRow("串联分压 R1") << series << filled << "Txt(1)" << none << enter << solved
                                 << "Txt(2)";
    QTest::newRow("串联分压 R2 selects the result")
        << series << filled << "Txt(2)" << none << enter << solved << "Txt(3)";
    QTest::newRow("串联分压 Vout solves nothing")
        << series << filled << "Txt(3)" << none << enter << filled << "Txt(0)";
    const QStringList noR2 = {"5", "1000", "", "x"};
    QTest::newRow("串联分压 R2 empty")
        << series << noR2 << "Txt(1)" << none << enter << noR2 << "Txt(2)";
    QTest::newRow("串联分压 keypad Enter")
        << series << filled << "Txt(0)" << int(Qt::KeypadModifier) << int(Qt::Key_Enter) << solved
        << "Txt(1)";

    // The other three only move on: filled and spaced, so that a strip or a solve would show.
    const QStringList parallel = parallelResistors();
    const QStringList resistors = {" 2 20", "330 ", " x"};
    QTest::newRow("并联电阻 R1") << parallel << resistors << "TR(0)" << none << enter << resistors
                                 << "TR(1)";
    QTest::newRow("并联电阻 R2") << parallel << resistors << "TR(1)" << none << enter << resistors
                                 << "TR(2)";
    QTest::newRow("并联电阻 R总") << parallel << resistors << "TR(2)" << none << enter << resistors
                                  << "TR(0)";
    QTest::newRow("并联电阻 Shift+Enter")
        << parallel << resistors << "TR(2)" << int(Qt::ShiftModifier) << enter << resistors
        << "TR(0)";

    const QStringList node = nodeVoltage();
    const QStringList sources = {"1 2", "6", "", "2", "3", " 6 "};
    for (qsizetype i = 0; i < node.size(); ++i) {
        const QString from = node[i];
        QTest::addRow("节点分压 %s", qPrintable(from))
            << node << sources << from << none << enter << sources << node[(i + 1) % node.size()];
    }
    QTest::newRow("节点分压 Ctrl+Enter")
        << node << sources << "TV3" << int(Qt::ControlModifier) << enter << sources << "TR1";

    const QStringList regulatorFields = regulator();
    const QStringList divider = {"1.25", " 240", "720 ", "x"};
    QTest::newRow("117调压 R1") << regulatorFields << divider << "TxtR1" << none << enter << divider
                                << "TxtR2";
    QTest::newRow("117调压 R2") << regulatorFields << divider << "TxtR2" << none << enter << divider
                                << "TxtVOut";
    QTest::newRow("117调压 Vout") << regulatorFields << divider << "TxtVOut" << none << enter
                                  << divider << "TxtR1";
    QTest::newRow("117调压 Shift+Ctrl+keypad Enter")
        << regulatorFields << divider << "TxtVOut"
        << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier) << int(Qt::Key_Enter)
        << divider << "TxtR1";
}

void TestPanel::enter()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, before);
    QFETCH(QString, from);
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(QStringList, after);
    QFETCH(QString, next);
    FormDriver form;
    form.setTexts(fields, before);

    form.enter(from, Qt::KeyboardModifiers(modifiers), Qt::Key(key));

    QCOMPARE(form.texts(fields), after);
    QCOMPARE(form.focusName(), next);
    QVERIFY(form.focusedAndSelected(next));
    QCOMPARE(panels::currentNoResult().text, QString());
}

void TestPanel::solveShowsWhyThereIsNoResult_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("hint");  // empty for none
    QTest::addColumn<QString>("field"); // where it shows

    // The series divider and the parallel resistors write the value of a zero divisor.
    QTest::newRow("串联分压 Vin with R2 0, no hint")
        << seriesDivider() << "Cmd(0)" << QStringList{"abc", "1000", "0", "2.5"}
        << QStringList{"∞", "1000", "0", "2.5"} << ""
        << "";
    QTest::newRow("并联电阻 R总 0 / 0, no hint")
        << parallelResistors() << "CmdR(2)" << QStringList{"0", "0", "abc"}
        << QStringList{"0", "0", "未定义"} << ""
        << "";
    // The node voltage and the regulator tell why, beside the field concerned; the texts the
    // solve stripped are written back.
    QTest::newRow("节点分压 1k in a source")
        << nodeVoltage() << "CmdV3" << QStringList{"12", "6", "old", "1k", " 3", "6"}
        << QStringList{"12", "6", "old", "1k", "3", "6"} << "不是有效的数字"
        << "TR1";
    QTest::newRow("117调压 Vout, R1 0")
        << regulator() << "CmdVOut" << QStringList{"1.25", " 0 ", "720", "old"}
        << QStringList{"1.25", "0", "720", "old"} << "除数为零，无法计算"
        << "TxtVOut";
    QTest::newRow("117调压 R1, a zero divisor after an overflow")
        << regulator() << "CmdVOutR1" << QStringList{"1e200", "old", "1e200", "1e200"}
        << QStringList{"1e200", "old", "1e200", "1e200"} << "除数为零，无法计算"
        << "TxtR1";
}

void TestPanel::solveShowsWhyThereIsNoResult()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, button);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, hint);
    QFETCH(QString, field);
    FormDriver form;
    form.setTexts(fields, before);

    form.click(button);

    QCOMPARE(form.texts(fields), after);
    const panels::ShownHint shown = panels::currentNoResult();
    QCOMPARE(shown.text, hint);
    if (hint.isEmpty())
        QCOMPARE(shown.field, nullptr);
    else
        QCOMPARE(shown.field, form.field(field));
    QCOMPARE(form.focusName(), button); // where the click put it
}

// Tables of two fields and the "?" button of the second, whole or with one fault each.
void TestPanel::faultsOfTheTables_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("whole") << 0 << QStringList{};
    QTest::newRow("a Tab place twice") << 1 << QStringList{"B: Tab place 0 of A"};
    QTest::newRow("a Tab place beyond the controls") << 2 << QStringList{"CmdB: no Tab place 3"};
    QTest::newRow("no name for screen readers") << 3 << QStringList{"A: no accessible name"};
    QTest::newRow("a solve of no field")
        << 4 << QStringList{"CmdB: solves no field", "no button solves the example"};
    QTest::newRow("an example of other fields")
        << 5 << QStringList{"the example has 1 texts for 2 fields"};
}

void TestPanel::faultsOfTheTables()
{
    QFETCH(int, fault);
    using namespace panels;
    static constexpr const char16_t* kTexts[] = {u"1", u""};
    std::vector<FieldRow> fields{
        {"A", u"", 0, 0,  10, 10, kDefaultColour, kDefaultColour, true, 0, false, u"甲"},
        {"B", u"", 0, 20, 10, 10, kDefaultColour, kDefaultColour, true, 1, false, u"乙"}
    };
    std::vector<ButtonRow> buttons{
        {"CmdB", u"?", 20, 20, 10, 10, 2, 1, u"求乙"}
    };
    fields::WorkedExample example{kTexts, 1, u"1."};
    switch (fault) {
    case 1:
        fields[1].tab = 0;
        break;
    case 2:
        buttons[0].tab = 3;
        break;
    case 3:
        fields[0].accessibleName = u"";
        break;
    case 4:
        buttons[0].solves = 2;
        break;
    case 5:
        example.texts = std::span(kTexts).first(1);
        break;
    }
    const PanelLayout layout{fields, buttons, {}, {}, {}, example, handlers::readLenient};
    QTEST(layoutFaults(layout), "found");
}

QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
