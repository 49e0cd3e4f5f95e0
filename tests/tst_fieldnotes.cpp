// In the window: a field whose text its panel reads otherwise than it looks says so in its
// tooltip, its description and the first line of its menu; a field a "?" solves offers the
// worst case of what was typed in its menu, at the tolerance its panel's lists use.
#include "panels/nodevoltagepanel.h"
#include "panels/parallelresistorspanel.h"
#include "panels/regulatorpanel.h"
#include "panels/seriesdividerpanel.h"
#include "support/fieldnames.h"
#include "support/formdriver.h"
#include "support/menus.h"

#include <QAccessible>
#include <QMenu>
#include <QTest>

#include <optional>

using tests::closeMenus;
using tests::entryStartingWith;

class TestFieldNotes : public QObject {
    Q_OBJECT

    std::optional<QuietMenuPlatform> m_quiet;
    std::unique_ptr<FormDriver> m_form;

    QMenu* rightClick(const QString& name) const { return tests::rightClick(m_form->field(name)); }

    // Types the text into the field as a user does, over what it held.
    void type(const QString& name, const QString& text) const
    {
        panels::Field* field = m_form->field(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

private slots:
    void initTestCase() { m_quiet.emplace(); }
    void cleanupTestCase() { m_quiet.reset(); }
    void init() { m_form = std::make_unique<FormDriver>(); }
    void cleanup()
    {
        closeMenus();
        m_form.reset();
    }

    void aMisreadTextSaysSo_data();
    void aMisreadTextSaysSo();
    void everySolvedFieldOffersItsRange();
    void theWorstCaseOfWhatWasTyped();
    void theRegulatorsReferenceAndAdjustCurrent();
};

void TestFieldNotes::aMisreadTextSaysSo_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("firstEntry"); // of the menu without a note
    QTest::newRow("divider R1 100k")
        << "Txt(1)" << "100k" << QStringLiteral("按 100 计算（倍率字母不计：100 kΩ 请输入 100000）")
        << QStringLiteral("标准阻值");
    QTest::newRow("divider Vin 2,5")
        << "Txt(0)" << "2,5" << QStringLiteral("按 2 计算（逗号不作小数点：2,5 请输入 2.5）")
        << QStringLiteral("容差范围");
    QTest::newRow("node R1 4k7: refused")
        << "TR1" << "4k7"
        << QStringLiteral("不是有效的数字（倍率字母不计：4k7 即 4.7 kΩ，请输入 4700）")
        << QStringLiteral("标准阻值");
    QTest::newRow("regulator Vref 1V25")
        << "TxtJZ" << "1V25"
        << QStringLiteral("按 1 计算（字母 V 不计：1V25 即 1.25 V，请输入 1.25）")
        << QStringLiteral("撤消");
    QTest::newRow("parallel R1 4R7")
        << "TR(0)" << "4R7" << QStringLiteral("按 4 计算（字母 R 不计：4R7 即 4.7 Ω，请输入 4.7）")
        << QStringLiteral("标准阻值");
}

// Said in the tooltip, read as the description, first and disabled in the menu; gone again, and
// the menu as before, once the text reads as it looks.
void TestFieldNotes::aMisreadTextSaysSo()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, note);
    QFETCH(QString, firstEntry);
    type(field, text);
    panels::Field* edit = m_form->field(field);
    QCOMPARE(edit->toolTip(), note);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(access);
    QCOMPARE(access->text(QAccessible::Description), note);
    QMenu* menu = rightClick(field);
    QVERIFY(menu);
    QCOMPARE(menu->actions().first()->text(), note);
    QVERIFY(!menu->actions().first()->isEnabled());
    QVERIFY(menu->actions().at(1)->isSeparator());
    closeMenus();

    type(field, QStringLiteral("3.3"));
    QCOMPARE(edit->toolTip(), QString());
    QCOMPARE(access->text(QAccessible::Description), QString());
    menu = rightClick(field);
    QVERIFY(menu);
    QVERIFY2(menu->actions().first()->text().startsWith(firstEntry),
             qPrintable(menu->actions().first()->text()));
}

// With each panel's worked example solved, every field a "?" fills offers the range of its
// quantity; the reference voltage, which none fills, does not.
void TestFieldNotes::everySolvedFieldOffersItsRange()
{
    for (const panels::Panel* panel : m_form->form()->panels()) {
        m_form->enterExample(panel, true);
        for (qsizetype i = 0; i < panel->fields().size(); ++i) {
            const QString name = panel->fields()[i]->objectName();
            QMenu* menu = rightClick(name);
            QVERIFY(menu);
            QAction* range = entryStartingWith(menu, QStringLiteral("容差范围"));
            closeMenus();
            if (!panel->solveButton(int(i))) {
                QVERIFY2(!range, qPrintable(name));
                continue;
            }
            QVERIFY2(range && range->isEnabled(), qPrintable(name));
            const QString line = range->menu()->actions().first()->text();
            // Its quantity's name, as the field's accessible name ends with it.
            const QString quantity = panel->fields()[i]->accessibleName().split(u' ').last();
            QVERIFY2(line.startsWith(quantity + u' '),
                     qPrintable(name + QStringLiteral(": ") + line));
        }
    }
}

// 12 V over 47 kΩ and 10 kΩ: the range at 1 %, described for a screen reader; choosing it writes
// nothing; the tolerance chosen in it holds for the panel's pair list too.
void TestFieldNotes::theWorstCaseOfWhatWasTyped()
{
    const QStringList names = tests::fieldNames<panels::SeriesDividerPanel>();
    const QStringList texts{"12", "47000", "10000", "2.1"};
    m_form->setTexts(names, texts);
    QMenu* menu = rightClick(QStringLiteral("Txt(3)"));
    QVERIFY(menu);
    QAction* range = entryStartingWith(menu, QStringLiteral("容差范围"));
    QVERIFY(range && range->isEnabled());
    QMenu* lines = range->menu();
    lines->popup(menu->pos());
    QAction* line = lines->actions().first();
    QCOMPARE(line->text(), QStringLiteral("Vout 2.071 … 2.140 V（R ±1%，标称 2.105 V）"));
    const QString words = QStringLiteral("R1、R2 各在标称值 ±1% 以内，Vin 12.00 V 按所填值时，Vout "
                                         "最低 2.071 V，最高 2.140 V；全按所填"
                                         "值为 2.105 V。");
    QCOMPARE(line->toolTip(), words);
    QVERIFY(lines->toolTipsVisible());
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(lines);
    QVERIFY(access);
    QCOMPARE(access->child(0)->text(QAccessible::Name), line->text());
    QCOMPARE(access->child(0)->text(QAccessible::Description), words);
    line->trigger();
    QCOMPARE(m_form->texts(names), texts);
    QVERIFY(!m_form->field("Txt(3)")->isUndoAvailable());
    closeMenus();

    menu = rightClick(QStringLiteral("Txt(3)"));
    QVERIFY(menu);
    entryStartingWith(entryStartingWith(menu, QStringLiteral("容差范围"))->menu(),
                      QStringLiteral("容差 5%"))
        ->trigger();
    closeMenus();
    menu = rightClick(QStringLiteral("Txt(3)"));
    QVERIFY(menu);
    QCOMPARE(entryStartingWith(menu, QStringLiteral("容差范围"))->menu()->actions().first()->text(),
             QStringLiteral("Vout 1.937 … 2.285 V（R ±5%，标称 2.105 V）"));
    QAction* five = entryStartingWith(
        entryStartingWith(menu, QStringLiteral("标准阻值组合"))->menu(), QStringLiteral("容差 5%"));
    QVERIFY(five && five->isChecked());
    QCOMPARE(m_form->texts(names), texts);
}

void TestFieldNotes::theRegulatorsReferenceAndAdjustCurrent()
{
    m_form->setTexts(tests::fieldNames<panels::RegulatorPanel>(), {"1.25", "1200", "1980", ""});
    QMenu* menu = rightClick(QStringLiteral("TxtVOut"));
    QVERIFY(menu);
    QAction* range = entryStartingWith(menu, QStringLiteral("容差范围"));
    QVERIFY(range && range->isEnabled());
    QStringList lines;
    for (const QAction* action : range->menu()->actions()) {
        if (action->isSeparator())
            break;
        lines << action->text();
    }
    QCOMPARE(lines,
             (QStringList{
                 "Vout 3.272 … 3.354 V（R ±1%，标称 3.313 V）",
                 "Vout 3.239 … 3.388 V（R ±1%，Vref ±1%，标称 3.313 V）",
                 "Vout 3.239 … 3.628 V（R ±1%，Vref ±1%，调整端电流 0 … 120 µA，标称 3.313 V）",
             }));
}

QTEST_MAIN(TestFieldNotes)
#include "tst_fieldnotes.moc"
