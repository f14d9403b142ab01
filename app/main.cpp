// moodslope: the executable. Parses the command line and runs the game.

#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <cstdio>

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "moodslope: %s\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    return GameApp(std::move(options)).Run();
}
