// The fields' context menu in the window: in Chinese, opened by mouse and keyboard, with the
// standard values, two-part combinations and pairs of each panel, chosen and undone as edits of
// the field (a pair as one edit of its two fields, its result told beside the target), the pair
// lists' tolerance chosen in them, their rows described to screen readers.
#include "panels/nodevoltagepanel.h"
#include "panels/parallelresistorspanel.h"
#include "panels/regulatorpanel.h"
#include "panels/resulthint.h"
#include "panels/seriesdividerpanel.h"
#include "support/fieldnames.h"
#include "support/formdriver.h"
#include "support/menus.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <optional>

namespace {

// The entries of a menu as they read: a submenu by its title, a separator as "—".
QStringList entryTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("—") : action->text());
    return texts;
}

} // namespace

using tests::entryStartingWith;
using tests::openMenu;

class TestFieldMenu : public QObject {
    Q_OBJECT

    std::optional<QuietMenuPlatform> m_quiet;
    // Owned here and replaced by init(); menus and fields fetched through it are not to be kept
    // beyond the test that fetched them.
    std::unique_ptr<FormDriver> m_form;

    // The menu of the field, opened as a right click opens it, through the window.
    QMenu* rightClick(const char* name) const { return tests::rightClick(m_form->field(name)); }

    // The submenu of the field's menu whose title starts so, opened; null where there is none.
    QMenu* submenuOf(const char* field, const QString& title) const
    {
        QMenu* menu = rightClick(field);
        QAction* entry = menu ? entryStartingWith(menu, title) : nullptr;
        return entry ? entry->menu() : nullptr;
    }

    // The texts of every field but those of the given panel, in panel and field order. Taken
    // before and after a choice, two such lists are equal only if the choice wrote nothing into
    // the other panels.
    QStringList textsOutside(const panels::Panel* panel) const
    {
        QStringList texts;
        for (const panels::Panel* other : m_form->form()->panels()) {
            if (other != panel) {
                for (const panels::Field* field : other->fields())
                    texts << field->text();
            }
        }
        return texts;
    }

private slots:
    // Over the test library's own message handler, which it installs as the run starts.
    void initTestCase() { m_quiet.emplace(); }
    // Ends here, while the run is still going on, and not with the test object, which outlives the
    // run.
    void cleanupTestCase() { m_quiet.reset(); }
    void init() { m_form = std::make_unique<FormDriver>(); }
    void cleanup()
    {
        // A failed check returns from its test at once and may leave menus open. Closing one popup
        // can uncover its parent menu, hence the loop; it has to finish before the window below is
        // destroyed.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        m_form.reset();
    }

    void toolkitEntriesInChinese();
    void opensByMouseAndKeyboard_data();
    void opensByMouseAndKeyboard();
    void keyboardReachesAndChoosesAnEntry();
    void entriesOfEachField_data();
    void entriesOfEachField();
    void choosingAValueIsAnEditUndoneByCtrlZ();
    void choosingACombinationIsAnEditUndoneByCtrlZ();
    void aFieldAMenuDoesNotWriteKeepsItsEdits();
    void theToleranceChosenHoldsForItsList();
    void choosingAPairKeepsTheTarget_data();
    void choosingAPairKeepsTheTarget();
    void aPairIsOneEditInEveryFieldOfItsPanel();
    void theSeriesChosenHoldForTheWindow();
    void theSizeChosenHoldsForItsPanel();
    void screenReaderNamesTheEntries();
    void screenReaderSeesAndPressesADescribedEntry();
};

void TestFieldMenu::toolkitEntriesInChinese()
{
    m_form->setText("Txt(1)", "5230");
    const QMenu* menu = rightClick("Txt(1)");
    QVERIFY(menu);
    // Joined into one string so that a word is found wherever it stands in an entry, whatever
    // mnemonic or shortcut follows it. The second loop catches a menu that is translated only in
    // part.
    const QString all = entryTexts(menu).join(u'|');
    // The inner parentheses in the message are needed: they make a QString first, since two plain
    // character pointers cannot be added.
    for (const char* chinese : {"撤消", "重做", "剪切", "复制", "粘贴", "删除", "全选"})
        QVERIFY2(all.contains(QString::fromUtf8(chinese)), qPrintable(chinese + (": " + all)));
    for (const char* english : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select"})
        QVERIFY2(!all.contains(QLatin1String(english)), qPrintable(all));
}

void TestFieldMenu::opensByMouseAndKeyboard_data()
{
    // The number picks the branch in the test that sends the request; a value other than 0, 1 or 2
    // falls through to the Menu key, so a new way of opening needs a branch as well as a row.
    QTest::addColumn<int>("how");
    QTest::newRow("right mouse button") << 0;
    QTest::newRow("Menu key, as the platform reports it") << 1;
    QTest::newRow("Shift+F10") << 2;
    QTest::newRow("Menu key, as a key alone") << 3;
}

void TestFieldMenu::opensByMouseAndKeyboard()
{
    QFETCH(int, how);
    panels::Field* field = m_form->field("TR(0)");
    field->setFocus();
    if (how == 0) {
        rightClick("TR(0)");
    } else if (how == 1) {
        // The platform sends the window a keyboard request; the toolkit hands it to the focus.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QCoreApplication::sendEvent(field->window()->windowHandle(), &request);
    } else if (how == 2) {
        QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        QTest::keyClick(field, Qt::Key_Menu);
    }
    const QMenu* menu = openMenu();
    QVERIFY(menu);
    // The panel's own entry in first place shows that the field's extended menu opened, and not
    // merely the toolkit's standard one.
    QVERIFY(entryTexts(menu).first().startsWith(QStringLiteral("标准阻值")));
    // A second request while it is open opens no second menu.
    QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier);
    // Compares the menu objects, not their texts: a second menu with the same entries would fail
    // here.
    QCOMPARE(openMenu(), menu);
}

// Down reaches the first entry, Right opens the submenu on its first entry, Return chooses.
void TestFieldMenu::keyboardReachesAndChoosesAnEntry()
{
    panels::Field* field = m_form->field("Txt(2)");
    m_form->setText("Txt(2)", "5230");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = openMenu();
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction()->text(), QStringLiteral("标准阻值"));
    QTest::keyClick(menu, Qt::Key_Right);
    QMenu* values = openMenu();
    QVERIFY(values && values != menu);
    // The deviation is taken from the field's value: (4700 − 5230) / 5230 = −10.13 %. For the E24
    // row below, (5100 − 5230) / 5230 = −2.49 %.
    QCOMPARE(values->activeAction()->text(), QStringLiteral("E12  4700 (−10.13%)"));
    // Two steps, since one other row stands between the first E12 row and this E24 one.
    QTest::keyClick(values, Qt::Key_Down);
    QTest::keyClick(values, Qt::Key_Down);
    QCOMPARE(values->activeAction()->text(), QStringLiteral("E24  5100 (−2.49%)"));
    QTest::keyClick(values, Qt::Key_Return);
    QCOMPARE(m_form->text("Txt(2)"), QStringLiteral("5100"));
    // Choosing in the submenu has to close the parent menu too, as either one would still count as
    // the active popup.
    QVERIFY(!openMenu());
    QCOMPARE(m_form->text("Txt(3)"), QString()); // no solve ran
}

void TestFieldMenu::entriesOfEachField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("entries"); // "!" before a disabled one
    const QStringList divider = tests::fieldNames<panels::SeriesDividerPanel>();
    const QStringList regulator = tests::fieldNames<panels::RegulatorPanel>();
    const QStringList parallel = tests::fieldNames<panels::ParallelResistorsPanel>();
    const QStringList node = tests::fieldNames<panels::NodeVoltagePanel>();
    QTest::newRow("divider R1, empty")
        << "Txt(1)" << divider << QStringList{"", "", "", ""}
        << QStringList{"!标准阻值（请先填入阻值）", "!两只组合（请先填入阻值）",
                       "!容差范围（请先填入 Vin）"};
    QTest::newRow("divider R2") << "Txt(2)" << divider << QStringList{"", "", "5230", ""}
                                << QStringList{"标准阻值", "两只组合", "!容差范围（请先填入 Vin）"};
    QTest::newRow("divider Vout, pairs") << "Txt(3)" << divider << QStringList{"5", "", "", "3.3"}
                                         << QStringList{"标准阻值组合", "!容差范围（请先填入 R1）"};
    QTest::newRow("divider Vout above Vin")
        << "Txt(3)" << divider << QStringList{"5", "", "", "7"}
        << QStringList{"!标准阻值组合（Vout 须在 0 与 Vin 之间）", "!容差范围（请先填入 R1）"};
    QTest::newRow("divider Vin: its range alone")
        << "Txt(0)" << divider << QStringList{"5", "", "", ""}
        << QStringList{"!容差范围（请先填入 R1）"};
    // 1000 is a value of every series: no combination comes nearer.
    QTest::newRow("parallel total: a resistor's, then pairs")
        << "TR(2)" << parallel << QStringList{"", "", "1000"}
        << QStringList{"标准阻值", "!两只组合（单只标准值已在 1% 以内）", "标准阻值组合",
                       "!容差范围（请先填入 R1）"};
    QTest::newRow("parallel total of 0")
        << "TR(2)" << parallel << QStringList{"", "", "0"}
        << QStringList{"!标准阻值（阻值须大于 0）", "!两只组合（阻值须大于 0）",
                       "!标准阻值组合（R总 须大于 0）", "!容差范围（请先填入 R1）"};
    QTest::newRow("parallel R1") << "TR(0)" << parallel << QStringList{"1e39", "", ""}
                                 << QStringList{"!标准阻值（阻值超出范围）",
                                                "!两只组合（阻值超出范围）",
                                                "!容差范围（请先填入 R2）"};
    QTest::newRow("node R3") << "TR3" << node << QStringList{"", "", "", "", "", "47"}
                             << QStringList{"标准阻值", "两只组合", "!容差范围（请先填入 V1）"};
    // The node's solve reads strictly and refuses "1k"; its menus say so, as its hint would.
    QTest::newRow("node R1 of 1k")
        << "TR1" << node << QStringList{"", "", "", "1k", "", ""}
        << QStringList{"!标准阻值（不是有效的数字）", "!两只组合（不是有效的数字）",
                       "!容差范围（请先填入 V1）"};
    QTest::newRow("node V1: its range alone")
        << "TV1" << node << QStringList{"12", "", "", "", "", ""}
        << QStringList{"!容差范围（请先填入 V2）"};
    QTest::newRow("regulator Vout") << "TxtVOut" << regulator << QStringList{"1.25", "", "", "3.3"}
                                    << QStringList{"标准阻值组合", "!容差范围（请先填入 R1）"};
    QTest::newRow("regulator Vout below Vref")
        << "TxtVOut" << regulator << QStringList{"1.25", "", "", "1"}
        << QStringList{"!标准阻值组合（Vout 须大于 Vref）", "!容差范围（请先填入 R1）"};
    QTest::newRow("regulator R1") << "TxtR1" << regulator << QStringList{"1.25", "240", "", ""}
                                  << QStringList{"标准阻值", "两只组合",
                                                 "!容差范围（请先填入 R2）"};
    QTest::newRow("regulator Vref: the toolkit's alone")
        << "TxtJZ" << regulator << QStringList{"1.25", "", "", ""} << QStringList{};
}

// The panel's entries stand first, then a separator, then the toolkit's own; "容差范围" is last
// in every field a "?" fills (tst_fieldnotes shows it enabled).
void TestFieldMenu::entriesOfEachField()
{
    QFETCH(QString, field);
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, entries);
    m_form->setTexts(names, texts);
    const QMenu* menu = rightClick(qPrintable(field));
    QVERIFY(menu);
    // A word on how the text is read stands above them, with a separator (tst_fieldnotes).
    const QList<QAction*> actions = menu->actions();
    const bool note =
        !actions[0]->menu() && !actions[0]->isEnabled() && actions.value(1)->isSeparator();
    const qsizetype first = note ? 2 : 0;
    QStringList found;
    for (const QAction* action : actions.mid(first)) {
        if (action->isSeparator() || !action->menu())
            break;
        found << (action->isEnabled() ? QString() : QStringLiteral("!")) + action->text();
    }
    QCOMPARE(found, entries);
    if (!entries.isEmpty())
        QVERIFY(actions.at(first + entries.size())->isSeparator());
    // Seen but not chosen: opening the menu changes no field.
    QCOMPARE(m_form->texts(names), texts);
}

void TestFieldMenu::choosingAValueIsAnEditUndoneByCtrlZ()
{
    // The space is deliberate: the menu reads the text as 5230, yet undo must bring back "5 230"
    // exactly as it was entered and not a tidied number.
    m_form->setText("TR1", "5 230");
    QMenu* menu = rightClick("TR1");
    QVERIFY(menu);
    QAction* values = entryStartingWith(menu, QStringLiteral("标准阻值"));
    QAction* value = entryStartingWith(values->menu(), QStringLiteral("E96"));
    // 5230 is itself an E96 value, so the row is marked as standard instead of showing a
    // deviation.
    QCOMPARE(value->text(), QStringLiteral("E96  5230 (标准值)"));
    entryStartingWith(values->menu(), QStringLiteral("E12  5600"))->trigger();
    panels::Field* field = m_form->field("TR1");
    QCOMPARE(field->text(), QStringLiteral("5600"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("5 230"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(field->text(), QStringLiteral("5600"));
}

void TestFieldMenu::choosingACombinationIsAnEditUndoneByCtrlZ()
{
    m_form->setText("Txt(1)", "5230");
    QMenu* menu = rightClick("Txt(1)");
    QVERIFY(menu);
    QAction* parts = entryStartingWith(menu, QStringLiteral("两只组合"));
    QVERIFY(parts && parts->isEnabled());
    entryStartingWith(parts->menu(), QStringLiteral("E12  4700 + 560"))->trigger();
    panels::Field* field = m_form->field("Txt(1)");
    // The field receives the sum of the two parts, 4700 + 560 = 5260, not the text of the row.
    QCOMPARE(field->text(), QStringLiteral("5260"));
    QCOMPARE(m_form->text("Txt(3)"), QString()); // no solve ran
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("5230"));
}

// A menu writes only what its entry writes: the panel's other fields keep the edits typed into
// them, and Ctrl+Z still takes them back.
void TestFieldMenu::aFieldAMenuDoesNotWriteKeepsItsEdits()
{
    panels::Field* vin = m_form->field("Txt(0)");
    vin->setFocus();
    // Typed key by key so that the field has edits of its own to undo.
    QTest::keyClicks(vin, "12");
    m_form->setText("Txt(2)", "5230");
    QMenu* menu = rightClick("Txt(2)");
    QVERIFY(menu);
    entryStartingWith(entryStartingWith(menu, QStringLiteral("标准阻值"))->menu(),
                      QStringLiteral("E24  5100"))
        ->trigger();
    QCOMPARE(m_form->text("Txt(2)"), QStringLiteral("5100"));
    vin->setFocus();
    QTest::keyClick(vin, Qt::Key_Z, Qt::ControlModifier);
    // How many typed characters one undo takes back is left open: "1" and an empty field both
    // pass, while an untouched "12" fails.
    QVERIFY2(vin->text().size() < 2, qPrintable(vin->text()));
}

// Checkable entries at the end of a pair list, 1 % at first; the one chosen holds for that list
// while the window is open, and its rows' ranges use it.
void TestFieldMenu::theToleranceChosenHoldsForItsList()
{
    m_form->setTexts({"Txt(0)", "Txt(3)", "TxtVOut"}, {"5", "3.3", "3.3"});
    const auto pairList = [this](const char* field) {
        QMenu* menu = rightClick(field);
        return menu ? entryStartingWith(menu, QStringLiteral("标准阻值组合"))->menu() : nullptr;
    };
    const auto checked = [](const QMenu* list) {
        QStringList names;
        for (const QAction* action : list->actions()) {
            if (action->isCheckable() && action->isChecked())
                names << action->text();
        }
        return names;
    };
    QMenu* list = pairList("Txt(3)");
    QVERIFY(list);
    const QStringList texts = entryTexts(list);
    QCOMPARE(texts.mid(texts.indexOf(QStringLiteral("容差 0.1%")) - 1, 6),
             (QStringList{"—", "容差 0.1%", "容差 0.5%", "容差 1%", "容差 2%", "容差 5%"}));
    QCOMPARE(checked(list),
             (QStringList{"容差 1%", "按已填电阻", "系列 E12", "系列 E24", "系列 E96"}));
    entryStartingWith(list, QStringLiteral("容差 5%"))->trigger();
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();

    list = pairList("Txt(3)");
    QVERIFY(list);
    QCOMPARE(checked(list).first(), QStringLiteral("容差 5%"));
    QVERIFY2(list->actions().first()->text().contains(QStringLiteral("  5%: 3.119 … 3.348 V")),
             qPrintable(list->actions().first()->text()));
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // The regulator's list keeps its own.
    list = pairList("TxtVOut");
    QVERIFY(list);
    QCOMPARE(checked(list).first(), QStringLiteral("容差 1%"));
}

// One check entry per series at the end of each menu that lists series, E12, E24 and E96 at
// first: a choice made in one holds in the menus of every panel, and the last series listed
// cannot be taken off.
void TestFieldMenu::theSeriesChosenHoldForTheWindow()
{
    m_form->setTexts({"Txt(0)", "Txt(1)", "Txt(3)", "TR(0)", "TxtVOut"},
                     {"5", "5230", "3.3", "5230", "3.3"});
    const auto submenu = [this](const char* field, const QString& title) {
        return submenuOf(field, title);
    };
    // The series entries as they show: "☑" where checked, "✗" where disabled.
    const auto choice = [](const QMenu* menu) {
        QStringList shown;
        for (const QAction* action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("系列 ")))
                shown << (action->isChecked() ? QStringLiteral("☑") : QString()) +
                             (action->isEnabled() ? QString() : QStringLiteral("✗")) +
                             action->text();
        }
        return shown;
    };
    QMenu* values = submenu("Txt(1)", QStringLiteral("标准阻值"));
    QVERIFY(values);
    QCOMPARE(choice(values), (QStringList{"系列 E6", "☑系列 E12", "☑系列 E24", "系列 E48",
                                          "☑系列 E96", "系列 E192"}));
    QVERIFY(values->actions().first()->text().startsWith(QStringLiteral("E12  4700")));
    // E192 on, E12 and E24 off, in the divider's menus ...
    entryStartingWith(values, QStringLiteral("系列 E192"))->trigger();
    tests::closeMenus();
    entryStartingWith(submenu("Txt(3)", QStringLiteral("标准阻值组合")), QStringLiteral("系列 E12"))
        ->trigger();
    tests::closeMenus();
    entryStartingWith(submenu("Txt(1)", QStringLiteral("两只组合")), QStringLiteral("系列 E24"))
        ->trigger();
    tests::closeMenus();
    // ... hold in the parallel panel's and the regulator's.
    const QStringList two{"系列 E6", "系列 E12", "系列 E24", "系列 E48", "☑系列 E96", "☑系列 E192"};
    QMenu* parallel = submenu("TR(0)", QStringLiteral("标准阻值"));
    QVERIFY(parallel);
    QCOMPARE(choice(parallel), two);
    QVERIFY(parallel->actions().first()->text().startsWith(QStringLiteral("E96  5230")));
    tests::closeMenus();
    QMenu* pairs = submenu("TxtVOut", QStringLiteral("标准阻值组合"));
    QVERIFY(pairs);
    QCOMPARE(choice(pairs), two);
    QVERIFY(pairs->actions().first()->text().startsWith(QStringLiteral("E96  ")));
    // The last one listed stays: its entry is disabled.
    entryStartingWith(pairs, QStringLiteral("系列 E96"))->trigger();
    tests::closeMenus();
    pairs = submenu("TxtVOut", QStringLiteral("标准阻值组合"));
    QVERIFY(pairs);
    QCOMPARE(choice(pairs), (QStringList{"系列 E6", "系列 E12", "系列 E24", "系列 E48", "系列 E96",
                                         "☑✗系列 E192"}));
    entryStartingWith(pairs, QStringLiteral("系列 E192"))->trigger();
    tests::closeMenus();
    QCOMPARE(choice(submenu("Txt(1)", QStringLiteral("标准阻值"))).last(),
             QStringLiteral("☑✗系列 E192"));
    tests::closeMenus();
    // A new window starts with the first three again.
    m_form = std::make_unique<FormDriver>();
    m_form->setTexts({"Txt(1)"}, {"5230"});
    QCOMPARE(
        choice(submenu("Txt(1)", QStringLiteral("标准阻值"))).filter(QStringLiteral("☑")).size(),
        3);
}

// The size beside the tolerance in each pair list, by the resistors filled in at first: chosen in
// one panel's list, it holds for that list alone.
void TestFieldMenu::theSizeChosenHoldsForItsPanel()
{
    m_form->setTexts({"Txt(0)", "Txt(3)", "TR(2)", "TxtVOut"}, {"12", "3.0", "132", "3.3"});
    const auto pairList = [this](const char* field) {
        return submenuOf(field, QStringLiteral("标准阻值组合"));
    };
    // The sizes as they show, the one chosen as "●"; one of a group, as the tolerances are.
    const auto sizes = [](const QMenu* list) {
        QStringList shown;
        for (const QAction* action : list->actions()) {
            const QString text = action->text();
            if (text.startsWith(QStringLiteral("按")) || text.contains(QStringLiteral(" 约 "))) {
                shown << (action->isChecked() ? QStringLiteral("●") : QString()) + text;
                if (!action->actionGroup() || !action->actionGroup()->isExclusive())
                    shown << QStringLiteral("(not one of a group)");
            }
        }
        return shown;
    };
    // Chooses a size in the field's list; it is checked there from then on, and the first row
    // follows it.
    const auto choose = [&](const char* field, const QString& size, const QString& firstRow) {
        QMenu* list = pairList(field);
        QVERIFY(list);
        entryStartingWith(list, size)->trigger();
        tests::closeMenus();
        list = pairList(field);
        QVERIFY(list);
        QCOMPARE(sizes(list).filter(QStringLiteral("●")), QStringList{u'●' + size});
        QVERIFY2(list->actions().first()->text().startsWith(firstRow),
                 qPrintable(list->actions().first()->text()));
        tests::closeMenus();
    };
    const auto offered = [&](const char* field) {
        QMenu* list = pairList(field);
        const QStringList shown = list ? sizes(list) : QStringList();
        tests::closeMenus();
        return shown;
    };
    QCOMPARE(offered("Txt(3)"), (QStringList{"●按已填电阻", "R1 + R2 约 1 kΩ", "R1 + R2 约 10 kΩ",
                                             "R1 + R2 约 100 kΩ", "R1 + R2 约 1 MΩ"}));
    choose("Txt(3)", QStringLiteral("R1 + R2 约 100 kΩ"),
           QStringLiteral("E12  R1 = 100000  R2 = 33000  →  2.977 V"));
    QCOMPARE(offered("TR(2)"), (QStringList{"●按 R总", "R1 + R2 约 1 kΩ", "R1 + R2 约 10 kΩ",
                                            "R1 + R2 约 100 kΩ", "R1 + R2 约 1 MΩ"}));
    QCOMPARE(offered("TxtVOut"), (QStringList{"●按已填电阻", "R1 电流 约 1 mA", "R1 电流 约 2 mA",
                                              "R1 电流 约 5 mA", "R1 电流 约 10 mA"}));
    choose("TxtVOut", QStringLiteral("R1 电流 约 5 mA"), QStringLiteral("E12  R1 = 330  R2 = 560"));
    // The divider's own choice is where it was.
    QCOMPARE(offered("Txt(3)").filter(QStringLiteral("●")), QStringList{"●R1 + R2 约 100 kΩ"});
}

void TestFieldMenu::choosingAPairKeepsTheTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("hint");
    QTest::newRow("divider") << "Txt(3)" << tests::fieldNames<panels::SeriesDividerPanel>()
                             << QStringList{"5", "", "", "3.3"} << "E12  R1 = 12000  R2 = 22000"
                             << QStringList{"5", "12000", "22000", "3.3"}
                             << "R1 = 12000，R2 = 22000：Vout 3.235 V (−1.96%)";
    // Its two decimals would write "." for 2 mV, and the list would then refuse.
    QTest::newRow("divider, 2 mV")
        << "Txt(3)" << tests::fieldNames<panels::SeriesDividerPanel>()
        << QStringList{"0.05", "", "", "0.002"} << "E24  R1 = 36000  R2 = 1500"
        << QStringList{"0.05", "36000", "1500", "0.002"}
        << "R1 = 36000，R2 = 1500：Vout 2.000 mV (0.00%)";
    QTest::newRow("regulator") << "TxtVOut" << tests::fieldNames<panels::RegulatorPanel>()
                               << QStringList{"1.25", "", "", "5"} << "E12  R1 = 270  R2 = 820"
                               << QStringList{"1.25", "270", "820", "5"}
                               << "R1 = 270，R2 = 820：Vout 5.046 V (+0.93%)\nIadj 60 µA: 5.095 V "
                                  "(+1.91%)\n低于最小负载：1117 5 mA、1084 10 mA";
    QTest::newRow("parallel") << "TR(2)" << tests::fieldNames<panels::ParallelResistorsPanel>()
                              << QStringList{"", "", "1000"} << "E24  R1 = 2000  R2 = 2000"
                              << QStringList{"2000", "2000", "1000"}
                              << "R1 = 2000，R2 = 2000：R总 1000 Ω (0.00%)";
}

// R1 and R2 written as typed, the target's text kept and the pair's result beside it until a
// field changes; one Ctrl+Z in the target, where the menu was opened, takes both back, and one
// Ctrl+Shift+Z writes them again.
void TestFieldMenu::choosingAPairKeepsTheTarget()
{
    QFETCH(QString, target);
    QFETCH(QStringList, names);
    QFETCH(QStringList, before);
    QFETCH(QString, row);
    QFETCH(QStringList, after);
    for (const panels::Panel* panel : m_form->form()->panels())
        m_form->enterExample(panel);
    m_form->setTexts(names, before);
    const panels::Panel* panel =
        qobject_cast<panels::Panel*>(m_form->field(target)->parentWidget());
    const QStringList outside = textsOutside(panel);

    QMenu* menu = rightClick(qPrintable(target));
    QVERIFY(menu);
    QAction* pairs = entryStartingWith(menu, QStringLiteral("标准阻值组合"));
    QVERIFY(pairs && pairs->isEnabled());
    QAction* chosen = entryStartingWith(pairs->menu(), row);
    QVERIFY2(chosen, qPrintable(entryTexts(pairs->menu()).join(u'\n')));
    chosen->trigger();

    QTEST(m_form->texts(names), "after");
    QCOMPARE(textsOutside(panel), outside);
    QTEST(panels::currentNoResult().text, "hint");
    QCOMPARE(panels::currentNoResult().field, m_form->field(target));

    panels::Field* field = m_form->field(target);
    QVERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_form->texts(names), before);
    QVERIFY(panels::currentNoResult().text.isEmpty());
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTEST(m_form->texts(names), "after");
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_form->texts(names), before);
}

// In a resistor, or through the menu's own entry, one undo takes the pair back too; once a field
// of the panel has changed, each field takes back its own edits again.
void TestFieldMenu::aPairIsOneEditInEveryFieldOfItsPanel()
{
    const QStringList names = tests::fieldNames<panels::SeriesDividerPanel>();
    const QStringList before{"5", "1000", "2000", "3.3"};
    const auto choosePair = [&] {
        QMenu* menu = rightClick("Txt(3)");
        QVERIFY(menu);
        entryStartingWith(entryStartingWith(menu, QStringLiteral("标准阻值组合"))->menu(),
                          QStringLiteral("E12  R1 = 1200  R2 = 2200"))
            ->trigger();
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QCOMPARE(m_form->texts(names), (QStringList{"5", "1200", "2200", "3.3"}));
    };
    m_form->setTexts(names, before);
    choosePair();
    panels::Field* r2 = m_form->field("Txt(2)");
    r2->setFocus();
    QTest::keyClick(r2, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_form->texts(names), before);

    // The target's own history has nothing to take back: its entry is there for the pair.
    choosePair();
    QMenu* menu = rightClick("Txt(3)");
    QVERIFY(menu);
    QAction* undo = entryStartingWith(menu, QStringLiteral("撤消"));
    QVERIFY2(undo && undo->isEnabled(), qPrintable(entryTexts(menu).join(u'|')));
    undo->trigger();
    QCOMPARE(m_form->texts(names), before);
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();

    choosePair();
    QTest::keyClick(r2, Qt::Key_End);
    QTest::keyClick(r2, Qt::Key_0);
    panels::Field* r1 = m_form->field("Txt(1)");
    r1->setFocus();
    QTest::keyClick(r1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_form->texts(names), (QStringList{"5", "1000", "22000", "3.3"}));
}

void TestFieldMenu::screenReaderNamesTheEntries()
{
    m_form->setTexts({"Txt(0)", "Txt(3)"}, {"5", "3.3"});
    QMenu* menu = rightClick("Txt(3)");
    QVERIFY(menu);
    QAccessibleInterface* menuAccess = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(menuAccess);
    QCOMPARE(menuAccess->child(0)->text(QAccessible::Name), QStringLiteral("标准阻值组合"));
    QMenu* pairs = menu->actions().first()->menu();
    pairs->popup(menu->pos());
    QAccessibleInterface* pairsAccess = QAccessible::queryAccessibleInterface(pairs);
    QVERIFY(pairsAccess && pairsAccess->childCount() > 0);
    const QString first = pairsAccess->child(0)->text(QAccessible::Name);
    QVERIFY2(first.startsWith(QStringLiteral("E12  R1 = 12000  R2 = 22000")), qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("电流")));
    // What an engineer checks next: shown as the row's tooltip, read as its description.
    const QString description = QStringLiteral(
        "输出阻抗 R1∥R2：7765 Ω\n负载不小于 768.7 kΩ 时，输出的误差在 1% 以内\n功耗：R1 260 µW，R2 "
        "476 µW");
    QCOMPARE(pairsAccess->child(0)->text(QAccessible::Description), description);
    QVERIFY(pairs->toolTipsVisible());
    QCOMPARE(pairs->actions().first()->toolTip(), description);
    QCOMPARE(pairsAccess->child(0)->role(), QAccessible::MenuItem);
    // The series apart, and after them the tolerances, the sizes and the series listed.
    QCOMPARE(entryTexts(pairs).count(QStringLiteral("—")), 5);
}

// A described entry as a screen reader reaches it through the toolkit's accessibility: its
// state follows the entry and its menu, its press action chooses it, and it lies where the menu
// draws it, in the menu's window, a child of the menu.
void TestFieldMenu::screenReaderSeesAndPressesADescribedEntry()
{
    m_form->setTexts({"Txt(0)", "Txt(3)"}, {"5", "3.3"});
    QMenu* menu = rightClick("Txt(3)");
    QVERIFY(menu);
    QMenu* pairs = menu->actions().first()->menu();
    pairs->popup(menu->pos());
    QVERIFY(QTest::qWaitForWindowExposed(pairs));
    QAction* entry = pairs->actions().first();
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(entry);
    QVERIFY(access && access->isValid());
    QCOMPARE(access->object(), entry);
    QCOMPARE(access->role(), QAccessible::MenuItem);
    QCOMPARE(access->parent(), QAccessible::queryAccessibleInterface(pairs));
    QCOMPARE(access->window(), pairs->windowHandle());
    const QRect rect = access->rect();
    QVERIFY(!rect.isEmpty());
    QCOMPARE(rect, pairs->actionGeometry(entry).translated(pairs->mapToGlobal(QPoint(0, 0))));

    QAccessible::State state = access->state();
    QVERIFY(!state.invisible && !state.disabled && !state.checkable && !state.checked);
    QVERIFY(!state.focused);
    pairs->setActiveAction(entry);
    QVERIFY(access->state().focused);
    entry->setCheckable(true);
    entry->setChecked(true);
    state = access->state();
    QVERIFY(state.checkable && state.checked);
    entry->setChecked(false);
    entry->setCheckable(false);

    QAccessibleActionInterface* actions = access->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Disabled, pressing it does nothing.
    entry->setEnabled(false);
    QVERIFY(access->state().disabled);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_form->field("Txt(1)")->text(), QString());
    entry->setEnabled(true);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_form->field("Txt(1)")->text(), QStringLiteral("12000"));
    QCOMPARE(m_form->field("Txt(2)")->text(), QStringLiteral("22000"));
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QVERIFY(access->state().invisible);
}

// Supplies main() with the application object that widgets need. The include after it brings in
// the meta-object code, required because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestFieldMenu)
#include "tst_fieldmenu.moc"
