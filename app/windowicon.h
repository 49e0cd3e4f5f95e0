// The window's icon, read from its image file only when something first asks for a picture.
#pragma once

#include <QIcon>

namespace app {

// An icon of one image file that is decoded on the first request for its sizes or a picture
// of it, not when it is made: a platform that shows no window icon never decodes it, and
// where the window manager shows it, it is decoded as the window is first mapped.
QIcon lazyIcon(const QString& file);

} // namespace app
