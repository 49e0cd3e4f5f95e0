// Starts the calculator: one window, shown until it is closed.
#include "app/mainform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.ostek.calculator"));
    app::MainForm form;
    form.show();
    return application.exec();
}
