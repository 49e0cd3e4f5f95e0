// The adjustable regulator through its real fields and buttons: the hint of a solve without a
// result, the reference voltage at start and after reset, Enter, and its pixels.
#include "formdriver.h"
#include "panels/resulthint.h"
#include "windowpicture.h"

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
    void noResult_data();
    void noResult();
    void startsWithReferenceKeptByReset();
    void enter_data();
    void enter();
    void enterInReferenceDoesNothing();
    void drawing_data();
    void drawing();
};

void TestRegulatorPanel::noResult_data()
{
    addColumns();
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("field");
    QTest::newRow("Vout, R1 0") << "CmdVOut" << QStringList{"1.25", " 0 ", "720", "old"}
                                << QStringList{"1.25", "0", "720", "old"} << "除数为零，无法计算"
                                << "TxtVOut";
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
    const tests::WindowPicture picture(form.form());

    tests::verifyColour(picture.at("Frame4", x, y), colour, picture.at("Frame4", 600, 600));
}

QTEST_MAIN(TestRegulatorPanel)
#include "tst_regulatorpanel.moc"
