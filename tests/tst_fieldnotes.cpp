// In the window: a field whose text its panel reads otherwise than it looks says so in its
// tooltip, its description and the first line of its menu; a field a "?" solves offers the
// worst case of what was typed in its menu, at the tolerance its panel's lists use.
#include "panels/nodevoltagepanel.h"
#include "panels/parallelresistorspanel.h"
#include "panels/regulatorpanel.h"
#include "panels/seriesdividerpanel.h"
#include "support/fieldnames.h"
#include "support/formdriver.h"

#include <QAccessible>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <optional>

namespace {

QMenu* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void closeMenus()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

class TestFieldNotes : public QObject {
    Q_OBJECT

    std::optional<QuietMenuPlatform> m_quiet;
    std::unique_ptr<FormDriver> m_form;

    QMenu* rightClick(const QString& name) const
    {
        panels::Field* field = m_form->field(name);
        QTest::mouseClick(field->window()->windowHandle(), Qt::RightButton, {},
                          field->mapTo(field->window(), field->rect().center()));
        return openMenu();
    }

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
        << QStringLiteral("撤消");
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

QTEST_MAIN(TestFieldNotes)
#include "tst_fieldnotes.moc"
