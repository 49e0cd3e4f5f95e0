// Starts the calculator: one window, shown until it is closed.
#include "app/commandline.h"
#include "app/mainform.h"
#include "app/platformwindow.h"
#include "app/version.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The toolkit keeps this count for the whole run.
    int toolkitArgc = app::toolkitArgumentCount(argc);
    QApplication application(toolkitArgc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QLatin1String(app::kAppId));
    app::MainForm form;
    app::showMainWindow(form);
    return application.exec();
}
