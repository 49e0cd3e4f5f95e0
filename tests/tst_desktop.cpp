// The window as a desktop shows it: started from a command line of the toolkit's own options,
// and centred on the screen with its frame.
#include "app/commandline.h"
#include "app/mainform.h"
#include "app/version.h"
#include "support/formdriver.h"
#include "support/windowpicture.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <iterator>

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void toolkitOptionsIgnored();
    void frameCentred();
};

void TestDesktop::toolkitOptionsIgnored()
{
    FormDriver form;
    const QWindow* window = form.form()->windowHandle();

    QCOMPARE(QCoreApplication::arguments().size(), 1);
    QCOMPARE(window->title(), app::windowTitle(QLatin1String(app::kVersion)));
    QCOMPARE(window->geometry().size(), tests::kWindowPixels);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QVERIFY(!form.form()->isRightToLeft());
    // Read as a property: a toolkit built without style sheets has none to apply.
    QCOMPARE(qApp->property("styleSheet").toString(), QString());
}

// Under a window manager the frame comes only after the window is shown; the whole window,
// frame included, ends up in the middle of the screen and stays there.
void TestDesktop::frameCentred()
{
    FormDriver form;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto offCentre = [&] {
        const QPoint by = form.form()->frameGeometry().center() - screen.center();
        return std::max(qAbs(by.x()), qAbs(by.y()));
    };
    if (QGuiApplication::platformName() == u"xcb")
        QTRY_VERIFY(form.form()->frameGeometry() != form.form()->geometry());

    QTRY_VERIFY2(offCentre() <= 1, qPrintable(QString("frame %1,%2 %3x%4")
                                                  .arg(form.form()->frameGeometry().x())
                                                  .arg(form.form()->frameGeometry().y())
                                                  .arg(form.form()->frameGeometry().width())
                                                  .arg(form.form()->frameGeometry().height())));
    QTest::qWait(300);
    QVERIFY(offCentre() <= 1);
}

// The application is made as the program makes it, from a command line with every option of
// the toolkit that would change the window.
int main(int argc, char* argv[])
{
    char program[] = "ostek-calculator";
    char reverse[] = "-reverse";
    char title[] = "-qwindowtitle";
    char hello[] = "Hello";
    char geometry[] = "-qwindowgeometry";
    char small[] = "300x200+5+5";
    char style[] = "-stylesheet";
    char sheet[] = "calculator.qss";
    char* options[] = {program, reverse, title, hello, geometry, small, style, sheet, nullptr};
    int toolkitArgc = app::toolkitArgumentCount(int(std::size(options)) - 1);
    QApplication application(toolkitArgc, options);

    TestDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop.moc"
