// Starts the calculator: one window, shown until it is closed.
#include "app/mainform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    app::MainForm form;
    form.show();
    return application.exec();
}
