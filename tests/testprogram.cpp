// One of the browser build's programs of several tests: runs the test its first argument names.
#include "testlist.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc > 1) {
        for (const tests::BundledTest& test : tests::kTests) {
            if (std::strcmp(argv[1], test.name) == 0) {
                // The test sees the program's name and the arguments after its own.
                argv[1] = argv[0];
                return test.main(argc - 1, argv + 1);
            }
        }
    }
    std::fprintf(stderr, "Usage: %s TEST [ARGUMENTS]; TEST is one of:", tests::kProgram);
    for (const tests::BundledTest& test : tests::kTests)
        std::fprintf(stderr, " %s", test.name);
    std::fprintf(stderr, "\n");
    return 2;
}
