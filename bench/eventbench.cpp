// The event paths of the real window, timed: a click on each "?" button up to its result
// written, Enter in a field, a click on the reset button, and the opening of each list of
// standard pairs and of a list of two-part combinations, its search included, also with every
// series listed and a size chosen. A click is timed twice: as the button's click() up to the text
// written, and as the press and release of the mouse, which includes the repaints the toolkit
// does at once for a pressed button, and with them the painting of what the click changed. Run by
// bench/run.sh; it asserts no time.
#include "panels/field.h"
#include "panels/panel.h"
#include "panels/resulthint.h"
#include "support/formdriver.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <optional>

namespace {

// How a button is clicked in a row of the benchmark.
enum Click { kNoClick, kClickCall, kMouseClick };

} // namespace

class EventBench : public QObject {
    Q_OBJECT

    FormDriver* m_form = nullptr;

    // Every panel as its worked example leaves it, so that every solve has a result and
    // writes the same text each time.
    void fillAll() const
    {
        for (const panels::Panel* panel : m_form->form()->panels())
            m_form->enterExample(panel, true);
    }

    static void click(QPushButton* button, int how)
    {
        if (how == kClickCall)
            button->click();
        else if (how == kMouseClick)
            QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    void initTestCase() { m_form = new FormDriver; }
    void cleanupTestCase() { delete m_form; }
    void solve_data();
    void solve();
    void enter_data();
    void enter();
    void reset_data();
    void reset();
    void menuList_data();
    void menuList();
};

// Every "?" button of the window, each by click() and by the mouse.
void EventBench::solve_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("how");
    for (const panels::Panel* panel : m_form->form()->panels()) {
        for (qsizetype i = 0; i < panel->fields().size(); ++i) {
            const QPushButton* button = panel->solveButton(int(i));
            if (!button)
                continue;
            const QString field = panel->fields()[i]->objectName();
            for (const auto& [how, name] : {
                     std::pair(kClickCall, "click()"), {kMouseClick, "mouse"}
            }) {
                QTest::addRow("%s %s", qPrintable(button->objectName()), name)
                    << button->objectName() << field << int(how);
            }
        }
    }
}

void EventBench::solve()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(int, how);
    QPushButton* solveButton = m_form->button(button);
    fillAll();
    m_form->setText(field, QString());
    solveButton->click();
    const QString result = m_form->text(field);
    QVERIFY2(!result.isEmpty(), "the solve wrote no result");
    QVERIFY(panels::currentNoResult().text.isEmpty());

    QBENCHMARK
    {
        click(solveButton, how);
    }
    QCOMPARE(m_form->text(field), result);
}

// A run of Enter presses in each panel starts in the field its worked example solves.
void EventBench::enter_data()
{
    QTest::addColumn<int>("unused");
    for (const panels::Panel* panel : m_form->form()->panels()) {
        const QString start = panel->fields()[panel->example().target]->objectName();
        QTest::newRow(qPrintable(start)) << 0;
    }
}

void EventBench::enter()
{
    panels::Field* start = m_form->field(QTest::currentDataTag());
    fillAll();
    start->setFocus();
    QCOMPARE(QApplication::focusWidget(), start);

    // Enter goes where the focus is, and the focus follows the panel's cycle.
    QBENCHMARK
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    const QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && focus->parentWidget() == start->parentWidget());
    QVERIFY(panels::currentNoResult().text.isEmpty());
}

void EventBench::reset_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("refill alone") << int(kNoClick);
    QTest::newRow("refill + click()") << int(kClickCall);
    QTest::newRow("refill + mouse") << int(kMouseClick);
}

// Every field is filled again before each reset, so that each one has something to clear; the
// time of a reset is the difference from the row that only refills.
void EventBench::reset()
{
    QFETCH(int, how);
    QPushButton* reset = m_form->button("Command1");
    QBENCHMARK
    {
        fillAll();
        click(reset, how);
    }
    if (how == kNoClick)
        return;
    for (const panels::Panel* panel : m_form->form()->panels()) {
        for (const panels::Field* field : panel->clearedByReset())
            QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    }
}

// The field's menu opened as a right click opens it, one of its lists opened from it, both
// closed: the pair lists, the largest those of the divider and the regulator (some 37 000 pairs
// of E96 values), and the two-part combinations of a value no series holds.
void EventBench::menuList_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");
    // Entries of the list chosen first, in a window of the row's own.
    QTest::addColumn<QStringList>("choices");
    const QString pairs = QStringLiteral("标准阻值组合");
    const QString parts = QStringLiteral("两只组合");
    const QStringList none;
    // The three series not listed at first, E192 the largest of all.
    const QStringList every{"系列 E6", "系列 E48", "系列 E192"};
    const auto sized = [&](const char* size) {
        return every + QStringList{QString::fromUtf8(size)};
    };
    QTest::newRow("pairs of Txt(3)")
        << QStringList{"Txt(0)", "Txt(3)"} << QStringList{"5", "3.3"} << "Txt(3)" << pairs << none;
    QTest::newRow("pairs of TxtVOut") << QStringList{"TxtJZ", "TxtVOut"}
                                      << QStringList{"1.25", "3.3"} << "TxtVOut" << pairs << none;
    QTest::newRow("pairs of TR(2)")
        << QStringList{"TR(2)"} << QStringList{"1000"} << "TR(2)" << pairs << none;
    QTest::newRow("combinations of Txt(1)")
        << QStringList{"Txt(1)"} << QStringList{"123.45"} << "Txt(1)" << parts << none;
    QTest::newRow("pairs of Txt(3) E6-E192")
        << QStringList{"Txt(0)", "Txt(3)"} << QStringList{"5", "3.3"} << "Txt(3)" << pairs << every;
    QTest::newRow("pairs of Txt(3) E6-E192 1 MΩ")
        << QStringList{"Txt(0)", "Txt(3)"} << QStringList{"5", "3.3"} << "Txt(3)" << pairs
        << sized("R1 + R2 约 1 MΩ");
    QTest::newRow("pairs of TxtVOut E6-E192")
        << QStringList{"TxtJZ", "TxtVOut"} << QStringList{"1.25", "3.3"} << "TxtVOut" << pairs
        << every;
    QTest::newRow("pairs of TxtVOut E6-E192 1 mA")
        << QStringList{"TxtJZ", "TxtVOut"} << QStringList{"1.25", "3.3"} << "TxtVOut" << pairs
        << sized("R1 电流 约 1 mA");
    QTest::newRow("pairs of TR(2) E6-E192")
        << QStringList{"TR(2)"} << QStringList{"1000"} << "TR(2)" << pairs << every;
    QTest::newRow("pairs of TR(2) E6-E192 1 MΩ") << QStringList{"TR(2)"} << QStringList{"1000"}
                                                 << "TR(2)" << pairs << sized("R1 + R2 约 1 MΩ");
    QTest::newRow("combinations of Txt(1) E6-E192")
        << QStringList{"Txt(1)"} << QStringList{"123.45"} << "Txt(1)" << parts << every;
}

void EventBench::menuList()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);
    QFETCH(QString, field);
    QFETCH(QString, title);
    QFETCH(QStringList, choices);
    std::optional<FormDriver> own;
    FormDriver* form = m_form;
    if (!choices.isEmpty())
        form = &own.emplace();
    form->setTexts(names, texts);
    panels::Field* opened = form->field(field);
    const QPoint at = opened->rect().center();
    // Opens the list; empty where there is none.
    const auto open = [&]() -> QMenu* {
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, opened->mapToGlobal(at));
        QCoreApplication::sendEvent(opened, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            if (action->menu() && action->text() == title) {
                action->menu()->popup(menu->pos());
                return action->menu();
            }
        }
        return nullptr;
    };
    const auto closeAll = [] {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    };
    for (const QString& choice : std::as_const(choices)) {
        QMenu* list = open();
        QVERIFY(list);
        QAction* entry = nullptr;
        for (QAction* action : list->actions()) {
            if (action->text() == choice)
                entry = action;
        }
        QVERIFY2(entry, qPrintable(choice));
        entry->trigger();
        closeAll();
    }
    int rows = 0;
    QBENCHMARK
    {
        if (QMenu* list = open())
            rows = int(list->actions().size());
        closeAll();
    }
    QVERIFY2(rows > 0, "no list");
}

QTEST_MAIN(EventBench)
#include "eventbench.moc"
