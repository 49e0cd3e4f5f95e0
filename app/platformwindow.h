// How the main window is shown on the platform the program runs on.
#pragma once

namespace app {

class MainForm;

// Shows the window at its own size and place. A desktop frames it; a web page, which would
// show every window full screen in its canvas and draw a frame of its own, shows it bare
// (app/browserwindow.cpp).
void showMainWindow(MainForm& window);

} // namespace app
