# Parts of Qt's source tree that every cross build compiles but nothing links, left out of its
# CMake files (applied to all of them; each line matches in one). Harfbuzz's subsetter: Qt
# shapes text with Harfbuzz but subsets fonts (for PDF) with code of its own.
/^ *src\/hb-subset[-a-z0-9]*\.cc/d
# The minimal platform plugin, which no program or test of the calculator loads (they use the
# target's own platform, and the tests the offscreen one).
/^    add_subdirectory(minimal)$/d
# The device discovery and framebuffer libraries, which only the Linux framebuffer platforms use.
/^add_subdirectory(devicediscovery)$/d
/^add_subdirectory(fbconvenience)$/d
