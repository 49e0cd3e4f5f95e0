// The adjustable regulator through its real fields and drawing: Enter in the reference voltage,
// the one field outside the Enter cycle, and its pixels.
#include "panels/regulatorpanel.h"
#include "support/fieldnames.h"
#include "support/formdriver.h"
#include "support/windowpicture.h"

#include <QTest>

class TestRegulatorPanel : public QObject {
    Q_OBJECT

    // Vref, R1, R2 and Vout.
    const QStringList m_fieldNames = tests::fieldNames<panels::RegulatorPanel>();

private slots:
    void enterInReferenceDoesNothing();
    void drawing_data();
    void drawing();
};

void TestRegulatorPanel::enterInReferenceDoesNothing()
{
    FormDriver form;
    const QStringList filled = {"1.25", "240", "720", ""};
    form.setTexts(m_fieldNames, filled);
    form.field("TxtJZ")->setCursorPosition(2);

    form.enter("TxtJZ");

    QCOMPARE(form.focusName(), "TxtJZ");
    QCOMPARE(form.field("TxtJZ")->cursorPosition(), 2);
    QVERIFY(!form.field("TxtJZ")->hasSelectedText());
    QCOMPARE(form.texts(m_fieldNames), filled);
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
