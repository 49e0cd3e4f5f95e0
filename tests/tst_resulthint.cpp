// The hint that tells why a solve gave no result, or what values written give: where it shows,
// and what takes it away.
#include "panels/resulthint.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using fields::NoResult;
using panels::currentNoResult;
using panels::showNoResult;

// Lets the enum be a column of the test table, whose values addColumn and QFETCH pass through the
// meta-type system.
Q_DECLARE_METATYPE(fields::NoResult)

class TestResultHint : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // Both fields are children of m_window, which deletes them. The pointers dangle once it is
    // reset, until init() sets them again.
    QLineEdit* m_first = nullptr;
    QLineEdit* m_second = nullptr;

    // The hint windows there are, shown or not.
    static QList<QLabel*> hintLabels()
    {
        QList<QLabel*> labels;
        // allWidgets() lists hidden widgets too, so a count of 1 means that no old label is left
        // over, not just that one is visible.
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* label = qobject_cast<QLabel*>(widget);
            if (label && label->windowType() == Qt::ToolTip)
                labels << label;
        }
        return labels;
    }

    // Asks the hint's own record, not a label's visibility: an empty text stands for no hint.
    static bool hidden() { return currentNoResult().text.isEmpty(); }

private slots:
    void init();
    // Resetting an empty pointer does nothing, so a test may destroy the window itself, as
    // goesWithTheWindow() does.
    void cleanup() { m_window.reset(); }
    void showsTextBelowTheField_data();
    void showsTextBelowTheField();
    void staysOnTheScreen();
    void newHintReplacesTheOld();
    void keyPressTakesItAway();
    void mousePressTakesItAway();
    void goesAfterItsTime();
    void goesWithTheWindow();
    void aResultLastsUntilTheFieldsChange();
    void aResultFollowsTheWindow();
    void aReasonAfterAResultGoesAsAReasonDoes();
};

void TestResultHint::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 120);
    m_first = new QLineEdit(m_window.get());
    m_first->setGeometry(10, 10, 100, 24);
    m_second = new QLineEdit(m_window.get());
    m_second->setGeometry(150, 60, 100, 24);
    m_window->show();
    // The tests compare screen positions and focus, which need the window to be up. A failure here
    // skips the test function.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestResultHint::showsTextBelowTheField_data()
{
    QTest::addColumn<NoResult>("why");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero divisor") << NoResult::ZeroDivisor << "除数为零，无法计算";
    QTest::newRow("out of range") << NoResult::OutOfRange << "结果超出范围";
    QTest::newRow("not a number") << NoResult::NotANumber << "不是有效的数字";
    QTest::newRow("number beyond range") << NoResult::NumberBeyondRange << "数值超出范围";
}

void TestResultHint::showsTextBelowTheField()
{
    QFETCH(NoResult, why);
    QFETCH(QString, text);
    // The hint's state lives outside the window, so this shows that nothing remains from the row
    // or test before.
    QVERIFY(hidden());

    showNoResult(m_second, why);

    QCOMPARE(currentNoResult().text, text);
    QCOMPARE(currentNoResult().field, m_second);
    const QList<QLabel*> labels = hintLabels();
    QCOMPARE(labels.size(), 1);
    // Its outer edge, as the platform frames it.
    const QRect hint = labels.first()->frameGeometry();
    const QRect field(m_second->mapToGlobal(QPoint(0, 0)), m_second->size());
    // QRect::bottom() is top + height - 1. For the field at y 60, 24 high, it is 83 in the window,
    // so the hint's top may lie from 83 to 91.
    QVERIFY(hint.top() >= field.bottom() && hint.top() <= field.bottom() + 8);
    QCOMPARE(hint.left(), field.left());
    QVERIFY(labels.first()->sizeHint().width() <= labels.first()->width());
}

// A field by the screen's right edge: its hint, which would reach past it, stands inside.
void TestResultHint::staysOnTheScreen()
{
    const QRect free = m_window->screen()->availableGeometry();
    m_second->setGeometry(m_window->width() - 40, 60, 40, 24);
    // right() is the last column inside, so right() + 1 is the edge itself. The field takes the
    // window's last 40 pixels and so ends near that edge.
    m_window->move(free.right() + 1 - m_window->width(), free.top() + 10);
    // The window system may carry out the move later, hence the retries. The 8 pixels leave room
    // for small differences in placing.
    QTRY_VERIFY(m_second->mapToGlobal(QPoint(m_second->width(), 0)).x() >= free.right() - 8);

    showNoResult(m_second, NoResult::ZeroDivisor);

    const QRect hint = hintLabels().first()->frameGeometry();
    const QRect field(m_second->mapToGlobal(QPoint(0, 0)), m_second->size());
    // Proves the case is a real one: were the hint narrow enough to fit at the field's left, the
    // next check would say nothing about shifting it.
    QVERIFY2(field.left() + hint.width() > free.right() + 1, "the hint would reach past the edge");
    QVERIFY2(hint.right() <= free.right() && hint.left() < field.left(),
             qPrintable(QStringLiteral("hint at %1 to %2").arg(hint.left()).arg(hint.right())));
    QVERIFY(hint.top() >= field.bottom());
}

void TestResultHint::newHintReplacesTheOld()
{
    showNoResult(m_first, NoResult::ZeroDivisor);
    showNoResult(m_second, NoResult::NotANumber);

    QCOMPARE(currentNoResult().text, "不是有效的数字");
    QCOMPARE(currentNoResult().field, m_second);
    QCOMPARE(hintLabels().size(), 1);
}

void TestResultHint::keyPressTakesItAway()
{
    m_first->setFocus();
    showNoResult(m_first, NoResult::OutOfRange);

    QTest::keyClick(m_first, Qt::Key_5);

    QVERIFY(hidden());
    QCOMPARE(m_first->text(), "5"); // the key still reaches the field
    // A second key, with no hint up, is added after the first: "5" becomes "56".
    QTest::keyClick(m_first, Qt::Key_6);
    QCOMPARE(m_first->text(), "56");
}

void TestResultHint::mousePressTakesItAway()
{
    showNoResult(m_first, NoResult::ZeroDivisor);

    QTest::mouseClick(m_second, Qt::LeftButton);

    QVERIFY(hidden());
    // The click that takes the hint away still reaches the field under it and gives it the focus.
    QVERIFY(m_second->hasFocus());
}

// Four seconds in the window; half a second here, so that the test need not wait that long.
void TestResultHint::goesAfterItsTime()
{
    QCOMPARE(panels::hintMilliseconds(), panels::kHintMilliseconds);
    constexpr int kShort = 500;
    panels::setHintMilliseconds(kShort);
    // A failed check returns from the test at once. The guard restores the time on that path too,
    // so later tests don't run with the short one.
    const auto restore =
        qScopeGuard([] { panels::setHintMilliseconds(panels::kHintMilliseconds); });

    showNoResult(m_first, NoResult::ZeroDivisor);
    // Still there after 250 ms; the check below then allows up to 500 ms more for it to go.
    QTest::qWait(kShort / 2);
    QVERIFY(!hidden());

    QTRY_VERIFY_WITH_TIMEOUT(hidden(), kShort);
}

void TestResultHint::goesWithTheWindow()
{
    showNoResult(m_first, NoResult::ZeroDivisor);

    // Deletes the fields as well, so from here on only hidden() and hintLabels() may be asked, not
    // m_first or m_second.
    m_window.reset();

    QVERIFY(hidden());
    QVERIFY(hintLabels().isEmpty());
}

// Neither keys, nor clicks, nor time take it away: a change of one of the fields does.
void TestResultHint::aResultLastsUntilTheFieldsChange()
{
    constexpr int kShort = 100;
    panels::setHintMilliseconds(kShort);
    const auto restore =
        qScopeGuard([] { panels::setHintMilliseconds(panels::kHintMilliseconds); });
    // A reason comes first so that its 100 ms are running when the result replaces it. If they
    // still counted, the result would vanish during the 200 ms wait below.
    showNoResult(m_first, NoResult::ZeroDivisor);

    panels::showResult(m_second, QStringLiteral("Vout 3.235 V"), {m_first, m_second});

    QCOMPARE(currentNoResult().text, QStringLiteral("Vout 3.235 V"));
    QCOMPARE(currentNoResult().field, m_second);
    QCOMPARE(hintLabels().size(), 1);
    m_first->setFocus();
    // The arrow key changes no text, so it is a key press without a change of the field.
    QTest::keyClick(m_first, Qt::Key_Right);
    QTest::mouseClick(m_second, Qt::LeftButton);
    QTest::qWait(2 * kShort);
    QVERIFY(!hidden());

    QTest::keyClick(m_second, Qt::Key_5);
    QVERIFY(hidden());
    // A change of the other watched field, after the result has gone, must not bring it back.
    m_first->setText(QStringLiteral("1"));
    QVERIFY(hidden());
}

void TestResultHint::aResultFollowsTheWindow()
{
    panels::showResult(m_second, QStringLiteral("Vout 3.235 V"), {m_first, m_second});
    // The offset from the field, not the screen position, is what must stay the same when the
    // window moves by (30, 20).
    const QPoint offset = hintLabels().first()->pos() - m_second->mapToGlobal(QPoint(0, 0));

    m_window->move(m_window->pos() + QPoint(30, 20));

    QTRY_COMPARE(hintLabels().first()->pos() - m_second->mapToGlobal(QPoint(0, 0)), offset);
    QVERIFY(!hidden());
    // Hiding the window, without destroying it, is enough to end the result.
    m_window->hide();
    QVERIFY(hidden());
}

void TestResultHint::aReasonAfterAResultGoesAsAReasonDoes()
{
    panels::showResult(m_second, QStringLiteral("Vout 3.235 V"), {m_first, m_second});
    showNoResult(m_first, NoResult::ZeroDivisor);
    QCOMPARE(currentNoResult().text, QStringLiteral("除数为零，无法计算"));

    // This click would leave a result standing, so the hint's going shows that the reason's own
    // rules are back in force.
    QTest::mouseClick(m_second, Qt::LeftButton);

    QVERIFY(hidden());
    // Nor does the result's watch of the fields linger.
    showNoResult(m_first, NoResult::ZeroDivisor);
    // setText() sends neither key nor click, so only a watch left over from the result could take
    // this reason away.
    m_second->setText(QStringLiteral("2"));
    QVERIFY(!hidden());
}

// Widgets need a QApplication, which this macro creates. The .moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestResultHint)
#include "tst_resulthint.moc"
