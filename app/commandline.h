// What the program takes of its command line: nothing beyond its own name.
#pragma once

namespace app {

// How many of the program's arguments the toolkit is given: the program's name alone. The
// program takes no arguments, so every other one is ignored, and none of the toolkit's own
// options (-reverse, -qwindowtitle, -qwindowgeometry, -stylesheet…) can change the window.
// The toolkit's environment variables still apply.
constexpr int toolkitArgumentCount(int argc)
{
    return argc < 1 ? argc : 1;
}

} // namespace app
