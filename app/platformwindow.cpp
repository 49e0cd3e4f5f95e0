// How the main window is shown on the platform the program runs on.
#include "app/platformwindow.h"

#include <QWidget>

namespace app {

void showMainWindow(QWidget& window)
{
#ifdef Q_OS_WASM
    // The page itself is the frame: the window stands bare, centred in the canvas that
    // fills the page, with room about it for its hints.
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setVisible(true);
#else
    window.show();
#endif
}

} // namespace app
