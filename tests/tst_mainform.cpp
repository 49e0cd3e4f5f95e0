// The window itself: its frame, start-up state, keyboard order, reset and drawing.
#include "app/version.h"
#include "panels/panel.h"
#include "panels/resulthint.h"
#include "support/formdriver.h"
#include "support/windowpicture.h"

#include <QGroupBox>
#include <QScreen>
#include <QTest>

class TestMainForm : public QObject {
    Q_OBJECT

    // Every control of the window that takes the focus, in the keyboard order.
    // clang-format off
    static constexpr const char* kFocusOrder[] = {
        "Command1",
        "CmdVOut", "CmdVOutR2", "CmdVOutR1", "TxtJZ", "TxtR2", "TxtR1", "TxtVOut",
        "TR3", "TV3", "TV2", "TV1", "CmdR2", "CmdR1", "CmdR3", "CmdV3", "CmdV2", "CmdV1",
            "TR2", "TR1",
        "TR(0)", "TR(1)", "TR(2)", "CmdR(0)", "CmdR(1)", "CmdR(2)",
        "CmdV(4)", "CmdV(3)", "Txt(1)", "Cmd(2)", "Txt(2)", "Cmd(3)", "Cmd(1)", "Txt(3)",
            "Txt(0)", "Cmd(0)", "CmdV(0)", "CmdV(1)", "CmdV(2)", "CmdChange",
    };
    // clang-format on

    // That order as the window's controls; a name the window lacks fails the test.
    static QStringList focusOrder(const FormDriver& form)
    {
        QStringList order;
        for (const char* name : kFocusOrder) {
            if (!form.form()->findChild<QWidget*>(name))
                qFatal("no control %s", name);
            order << name;
        }
        return order;
    }

private slots:
    void windowFrame();
    void titleForm();
    void windowIconIsItsFile();
    void panelsAndResetButtonInPlace();
    void panelTablesAreWhole();
    void startsWithFocusOnReset();
    void tabOrder_data();
    void tabOrder();
    void resetEmptiesFieldsOnly();
    void workedExamplesThroughTheWindow();
    void everySolveButtonFillsItsField();
    void buttonsClickOnEnterAndSpace();
};

void TestMainForm::windowFrame()
{
    FormDriver form;
    app::MainForm* window = form.form();

    QCOMPARE(window->windowTitle(), app::windowTitle(QLatin1String(app::kVersion)));
    QCOMPARE(window->size(), tests::kWindowPixels);
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->windowIcon().isNull());
    const QRect screen = window->screen()->availableGeometry();
    // The client area is centred; the frame the platform adds may shift it by its margins.
    QVERIFY(qAbs(window->geometry().center().x() - screen.center().x()) <= 3);
    QVERIFY(qAbs(window->geometry().center().y() - screen.center().y()) <= 3);
}

// The title's form, character for character, at the first version; the window shows it at the
// version it was built with.
void TestMainForm::titleForm()
{
    QCOMPARE(app::windowTitle(QStringLiteral("1.0")), QString::fromUtf8("计算器 V1.0    Ostek"));
}

// The icon is read only when first asked for, and then gives the pictures of the file itself.
void TestMainForm::windowIconIsItsFile()
{
    FormDriver form;
    const QIcon icon = form.form()->windowIcon();
    const QIcon file(QStringLiteral(":/icons/calculator.png"));
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), file.availableSizes());
    for (const int size : {16, 48, 256}) {
        QCOMPARE(icon.actualSize(QSize(size, size)), file.actualSize(QSize(size, size)));
        QCOMPARE(icon.pixmap(size).toImage(), file.pixmap(size).toImage());
    }
}

void TestMainForm::panelsAndResetButtonInPlace()
{
    FormDriver form;
    const struct {
        const char* name;
        const char* caption;
        QRect pixels;
    } frames[] = {
        {"Frame1", "串联分压", {8, 8, 241, 249}  },
        {"Frame2", "并联电阻", {256, 8, 241, 249}},
        {"Frame3", "节点分压", {504, 8, 241, 249}},
        {"Frame4", "117调压",  {752, 8, 241, 249}},
    };
    for (const auto& frame : frames) {
        const auto* box = form.form()->findChild<QGroupBox*>(frame.name);
        QVERIFY(box);
        QCOMPARE(box->title(), QString::fromUtf8(frame.caption));
        QCOMPARE(box->geometry(), frame.pixels);
    }
    QPushButton* reset = form.button("Command1");
    QCOMPARE(reset->text(), QString::fromUtf8("全部重置"));
    QCOMPARE(reset->geometry(), QRect(896, 216, 81, 33));
    QCOMPARE(reset->parentWidget(), form.form());
    QCOMPARE(form.form()->childAt(900, 220), reset);
}

// Every control of a panel has a Tab place of its own and a name for screen readers, every
// "?" button solves a field of its panel, and the worked example fits the panel.
void TestMainForm::panelTablesAreWhole()
{
    FormDriver form;
    QCOMPARE(form.form()->panels().size(), 4);
    for (const panels::Panel* panel : form.form()->panels())
        QCOMPARE(panel->faults(), QStringList());
}

void TestMainForm::startsWithFocusOnReset()
{
    FormDriver form;
    QCOMPARE(form.focusName(), "Command1");
    // Every field empty but the regulator's reference voltage.
    for (auto* field : form.form()->findChildren<panels::Field*>())
        QCOMPARE(field->text(), field->objectName() == "TxtJZ" ? "1.25" : "");
}

void TestMainForm::tabOrder_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab") << true;
    QTest::newRow("Shift+Tab") << false;
}

void TestMainForm::tabOrder()
{
    QFETCH(bool, forward);
    FormDriver form;
    QStringList expected = focusOrder(form);
    for (const QWidget* control : form.form()->findChildren<QWidget*>()) {
        if (control->focusPolicy() & Qt::TabFocus)
            QVERIFY2(expected.contains(control->objectName()), qPrintable(control->objectName()));
    }
    if (!forward)
        std::reverse(expected.begin() + 1, expected.end());

    // Round the whole window and back to the start.
    QStringList visited{form.focusName()};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        visited << form.focusName();
    }
    QCOMPARE(visited.mid(0, expected.size()), expected);
    QCOMPARE(visited.last(), "Command1");
    // From the reset button on into the regulator panel, or back into the series divider.
    QCOMPARE(visited[1], forward ? "CmdVOut" : "CmdChange");
}

void TestMainForm::resetEmptiesFieldsOnly()
{
    FormDriver form;
    const auto fields = form.form()->findChildren<panels::Field*>();
    QVERIFY(!fields.isEmpty());
    for (auto* field : fields)
        field->setText(field->objectName() + " 1.2");
    form.field("Txt(1)")->setFocus();

    form.click("Command1");

    for (auto* field : fields) {
        const bool kept = field->objectName() == "TxtJZ";
        QCOMPARE(field->text(), kept ? field->objectName() + " 1.2" : QString());
    }
    QCOMPARE(form.focusName(), "Command1"); // the click gave it the focus; reset moves none
    form.click("Command1");
    QCOMPARE(form.text("Txt(0)"), QString());
}

// A click on a panel's "?" button runs its handler on the texts of its fields and shows what
// it wrote.
void TestMainForm::workedExamplesThroughTheWindow()
{
    FormDriver form;
    for (const panels::Panel* panel : form.form()->panels()) {
        const fields::WorkedExample& example = panel->example();
        form.enterExample(panel);

        QTest::mouseClick(panel->solveButton(example.target), Qt::LeftButton);

        QCOMPARE(panel->fields()[example.target]->text(), QString::fromUtf16(example.result));
        QCOMPARE(panels::currentNoResult().text, QString());
    }
}

// Each "?" button writes into its own field and no other: from a panel its example leaves
// solved, with the button's field emptied, every solve has a result.
void TestMainForm::everySolveButtonFillsItsField()
{
    FormDriver form;
    for (const panels::Panel* panel : form.form()->panels()) {
        for (qsizetype i = 0; i < panel->fields().size(); ++i) {
            QPushButton* button = panel->solveButton(int(i));
            if (!button)
                continue;
            form.enterExample(panel, true);
            panel->fields()[i]->clear();
            QStringList before;
            for (const panels::Field* field : panel->fields())
                before << field->text();

            QTest::mouseClick(button, Qt::LeftButton);

            for (qsizetype j = 0; j < panel->fields().size(); ++j) {
                const QString text = panel->fields()[j]->text();
                QVERIFY2(j == i ? !text.isEmpty() : text == before[j],
                         qPrintable(button->objectName() + " " + panel->fields()[j]->objectName()));
            }
        }
    }
}

void TestMainForm::buttonsClickOnEnterAndSpace()
{
    FormDriver form;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        form.setText("Txt(0)", "5");
        QPushButton* button = form.button("Command1");
        button->setFocus();
        QTest::keyClick(button, key);
        QCOMPARE(form.text("Txt(0)"), QString());
    }
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
