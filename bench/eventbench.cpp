// The event paths of the real window, timed: a click on each "?" button up to its result
// written, Enter in a field, and a click on the reset button. A click is timed twice: as the
// button's click() up to the text written, and as the press and release of the mouse, which
// includes the repaints the toolkit does at once for a pressed button, and with them the
// painting of what the click changed. Run by bench/run.sh; it asserts no time.
#include "panels/panel.h"
#include "panels/resulthint.h"
#include "tests/formdriver.h"

#include <QTest>

#include <algorithm>
#include <cstring>

namespace {

struct FieldValue {
    const char* field;
    const char* text;
};

// One consistent set of values for every field, so that every solve has a result and writes
// the same text each time.
constexpr FieldValue kValues[] = {
  // field      text
    {"Txt(0)",  "5"   },
    {"Txt(1)",  "1000"},
    {"Txt(2)",  "2000"},
    {"Txt(3)",  "3.33"},
    {"TR(0)",   "220" },
    {"TR(1)",   "330" },
    {"TR(2)",   "132" },
    {"TV1",     "12"  },
    {"TV2",     "6"   },
    {"TV3",     "8"   },
    {"TR1",     "2"   },
    {"TR2",     "3"   },
    {"TR3",     "6"   },
    {"TxtJZ",   "1.25"},
    {"TxtR1",   "240" },
    {"TxtR2",   "720" },
    {"TxtVOut", "5"   },
};

struct SolveRow {
    const char* button;
    const char* field; // the field it writes
};

constexpr SolveRow kSolves[] = {
  // button       field
    {"Cmd(0)",    "Txt(0)" },
    {"Cmd(1)",    "Txt(1)" },
    {"Cmd(2)",    "Txt(2)" },
    {"Cmd(3)",    "Txt(3)" },
    {"CmdR(0)",   "TR(0)"  },
    {"CmdR(1)",   "TR(1)"  },
    {"CmdR(2)",   "TR(2)"  },
    {"CmdV1",     "TV1"    },
    {"CmdV2",     "TV2"    },
    {"CmdV3",     "TV3"    },
    {"CmdR1",     "TR1"    },
    {"CmdR2",     "TR2"    },
    {"CmdR3",     "TR3"    },
    {"CmdVOut",   "TxtVOut"},
    {"CmdVOutR1", "TxtR1"  },
    {"CmdVOutR2", "TxtR2"  },
};

// How a button is clicked in a row of the benchmark.
enum Click { kNoClick, kClickCall, kMouseClick };

// Where a run of Enter presses starts in each panel; the focus then follows the panel's cycle.
constexpr const char* kEnterStarts[] = {"Txt(0)", "TR(0)", "TV1", "TxtR1"};

} // namespace

class EventBench : public QObject {
    Q_OBJECT

    FormDriver* m_form = nullptr;

    void fillAll() const
    {
        for (panels::Field* field : m_form->form()->findChildren<panels::Field*>()) {
            const auto value = std::find_if(std::begin(kValues), std::end(kValues), [&](auto v) {
                return field->objectName() == QLatin1String(v.field);
            });
            if (value == std::end(kValues))
                qFatal("no value for the field %s", qPrintable(field->objectName()));
            field->setText(QString::fromLatin1(value->text));
        }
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
};

// Every "?" button of the window, each by click() and by the mouse.
void EventBench::solve_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("how");
    for (const QPushButton* button : m_form->form()->findChildren<QPushButton*>()) {
        if (!button->text().startsWith(u'?'))
            continue;
        const auto row = std::find_if(std::begin(kSolves), std::end(kSolves), [&](auto r) {
            return button->objectName() == QLatin1String(r.button);
        });
        QVERIFY2(row != std::end(kSolves), qPrintable("no row for " + button->objectName()));
        for (const auto& [how, name] : {
                 std::pair(kClickCall, "click()"), {kMouseClick, "mouse"}
        }) {
            QTest::addRow("%s %s", row->button, name)
                << QString::fromLatin1(row->button) << QString::fromLatin1(row->field) << int(how);
        }
    }
}

void EventBench::solve()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(int, how);
    QPushButton* solveButton = m_form->button(button.toLatin1());
    fillAll();
    m_form->setText(field.toLatin1(), QString());
    solveButton->click();
    const QString result = m_form->text(field.toLatin1());
    QVERIFY2(!result.isEmpty(), "the solve wrote no result");
    QVERIFY(panels::currentNoResult().text.isEmpty());

    QBENCHMARK
    {
        click(solveButton, how);
    }
    QCOMPARE(m_form->text(field.toLatin1()), result);
}

void EventBench::enter_data()
{
    QTest::addColumn<int>("unused");
    for (const char* start : kEnterStarts) {
        if (m_form->form()->findChild<panels::Field*>(start))
            QTest::newRow(start) << 0;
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
    for (const panels::Panel* panel : m_form->form()->findChildren<panels::Panel*>()) {
        for (const panels::Field* field : panel->clearedByReset())
            QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    }
}

QTEST_MAIN(EventBench)
#include "eventbench.moc"
