// What a screen reader hears: every field and button of the window has a name of its own.
#include "support/formdriver.h"

#include <QAccessible>
#include <QTest>

// Opens the real window, walks each widget that Tab can reach and requires a non-empty accessible
// name that no other such widget shares, then checks two of the names against the controls they
// belong to.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void everyFocusableControlHasItsOwnName();
};

void TestAccessibility::everyFocusableControlHasItsOwnName()
{
    FormDriver form;
    QHash<QString, QString> controlByName;
    int focusable = 0;
    for (QWidget* control : form.form()->findChildren<QWidget*>()) {
        // The policy is a set of bits: Qt::StrongFocus contains Qt::TabFocus and passes, while
        // Qt::ClickFocus and Qt::NoFocus lack it and are skipped.
        if (!(control->focusPolicy() & Qt::TabFocus))
            continue;
        ++focusable;
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(accessible, qPrintable(control->objectName()));
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
        // Must come before the insert, which would overwrite the earlier control that the message
        // names.
        QVERIFY2(!controlByName.contains(name), qPrintable(name + ": " + controlByName.value(name) +
                                                           ", " + control->objectName()));
        controlByName.insert(name, control->objectName());
    }
    // Without this, a walk that met no focusable control would pass the loop unchecked.
    QVERIFY(focusable > 0);
    // The names are heard, the captions still shown.
    QCOMPARE(controlByName.value(QString::fromUtf8("串联分压 求 R1")), "Cmd(1)");
    QCOMPARE(form.button("Cmd(1)")->text(), QString::fromUtf8("? Ω"));
    QCOMPARE(controlByName.value(QString::fromUtf8("输入电压 Vin")), "Txt(0)");
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
