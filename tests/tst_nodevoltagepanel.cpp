// The node voltage panel through its real fields and buttons: the hint of a solve without a
// result, Enter and reset.
#include "formdriver.h"
#include "panels/resulthint.h"

#include <QTest>

using fields::NoResult;

// The tables keep their cells as Qt meta-types, so the enum is declared as one for the "why"
// column, which addColumn sets up and QFETCH reads back.
Q_DECLARE_METATYPE(fields::NoResult)

class TestNodeVoltagePanel : public QObject {
    Q_OBJECT

    static constexpr const char* kT[] = {"TV1", "TV2", "TV3", "TR1", "TR2", "TR3"};

private slots:
    void noResult_data();
    void noResult();
    void enter_data();
    void enter();
    void resetEmptiesTheSix();
};

void TestNodeVoltagePanel::noResult_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<NoResult>("why");
    QTest::addColumn<QString>("field");

    // The blank in " 3" is gone afterwards although the solve fails, so stripping comes before the
    // numbers are read and is not undone. The reason belongs to TR1, which holds the unreadable
    // "1k", while the target TV3 keeps "old".
    QTest::newRow("1k in a source")
        << "CmdV3" << QStringList{"12", "6", "old", "1k", " 3", "6"}
        << QStringList{"12", "6", "old", "1k", "3", "6"} << NoResult::NotANumber << "TR1";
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
    // The rows form a ring in the order of kT, and the last one leads from TR3 back to TV1.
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
    // "1 2" and " 6 " would come back as "12" and "6" if Enter stripped, and the empty TV3 would
    // be filled if it solved.
    QCOMPARE(form.texts(kT), before);
    QCOMPARE(panels::currentNoResult().text, QString());
}

void TestNodeVoltagePanel::resetEmptiesTheSix()
{
    FormDriver form;
    form.setTexts(kT, {"12", "6", "8", "2", "3", "6"});

    form.click("Command1");

    // A null QString equals an empty one in Qt, so this holds whichever of the two a cleared field
    // returns.
    QCOMPARE(form.texts(kT), QStringList(6, QString()));
}

QTEST_MAIN(TestNodeVoltagePanel)
#include "tst_nodevoltagepanel.moc"
