// The browser build's one program of the window tests: runs the test its first argument names.
#include "windowtestlist.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc > 1) {
        for (const tests::WindowTest& test : tests::kWindowTests) {
            if (std::strcmp(argv[1], test.name) == 0) {
                // The test sees the program's name and the arguments after its own.
                argv[1] = argv[0];
                return test.main(argc - 1, argv + 1);
            }
        }
    }
    std::fprintf(stderr, "Usage: windowtests TEST [ARGUMENTS]; TEST is one of:");
    for (const tests::WindowTest& test : tests::kWindowTests)
        std::fprintf(stderr, " %s", test.name);
    std::fprintf(stderr, "\n");
    return 2;
}
