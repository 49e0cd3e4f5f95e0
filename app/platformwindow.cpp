// How the main window is shown on a desktop, which frames it.
#include "app/platformwindow.h"

#include "app/mainform.h"

namespace app {

void showMainWindow(MainForm& window)
{
    window.show();
}

} // namespace app
