#include "app/command_line.h"

#include <cstring>

namespace pelmora {

namespace {

// The window toolkit's options, and whether each takes a value.
struct ToolkitOption {
    const char* name;
    bool takesValue;
};
constexpr ToolkitOption toolkitOptions[] = {
    {"-display", true}, {"-geometry", true}, {"-direct", false}, {"-indirect", false},
    {"-iconic", false}, {"-gldebug", false}, {"-sync", false},
};

const ToolkitOption* findToolkitOption(const char* arg)
{
    for (const ToolkitOption& option : toolkitOptions)
        if (std::strcmp(arg, option.name) == 0)
            return &option;
    return nullptr;
}

}  // namespace

const char* usageText()
{
    return "Usage: pelmora [--demo [--headless] [--record FILE] | --record FILE |\n"
           "               --replay FILE [--headless]] [--map FILE] [toolkit options]\n"
           "       pelmora [--demo | --replay FILE] --wait-at-end [toolkit options]\n"
           "       pelmora --help | --version\n"
           "  --demo          watch the game play itself and win, straight from the start\n"
           "  --record FILE   play as usual (or with --demo, watch) and write every input\n"
           "                  event to FILE\n"
           "  --replay FILE   show a recorded game; your own mouse and keys count again\n"
           "                  only once the recording has run out\n"
           "  --headless      with --replay or --demo: no window and no pauses; the game\n"
           "                  runs as fast as it can and prints how it ended\n"
           "  --map FILE      when the game ends (or its window is closed), draw the course\n"
           "                  from above with the ball's path through every stroke into\n"
           "                  FILE, a PNG or an SVG picture by the name's ending\n"
           "  --wait-at-end   once the game has ended, its text shown and its pause over,\n"
           "                  ask in the console: Enter plays again from the start,\n"
           "                  Escape or q closes (as the menu entry starts the game)\n"
           "  --help          show this text\n"
           "  --version       print the game's version\n"
           "The window toolkit's own options (-display, -geometry, -iconic, ...) are passed on.\n";
}

Options parseOptions(int argc, char** argv)
{
    Options options;
    options.toolkitArguments.push_back(argv[0]);
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--help") == 0) {
            options.help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            options.version = true;
        } else if (std::strcmp(arg, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(arg, "--demo") == 0) {
            options.demo = true;
        } else if (std::strcmp(arg, "--wait-at-end") == 0) {
            options.waitAtEnd = true;
        } else if (std::strcmp(arg, "--record") == 0 || std::strcmp(arg, "--replay") == 0
                   || std::strcmp(arg, "--map") == 0) {
            if (!hasValue) {
                options.error = std::string(arg) + " needs a file name";
                break;
            }
            std::string& path = std::strcmp(arg, "--record") == 0   ? options.recordPath
                                : std::strcmp(arg, "--replay") == 0 ? options.replayPath
                                                                    : options.mapPath;
            path = argv[++i];
        } else if (const ToolkitOption* option = findToolkitOption(arg)) {
            options.toolkitArguments.push_back(argv[i]);
            if (option->takesValue) {
                if (!hasValue) {
                    options.error = std::string(arg) + " needs a value";
                    break;
                }
                options.toolkitArguments.push_back(argv[++i]);
                if (std::strcmp(arg, "-display") == 0)
                    options.displayName = argv[i];
            }
        } else {
            options.error = std::string("unknown option '") + arg + "'";
        }
    }
    if (options.error.empty() && options.headless && options.replayPath.empty() && !options.demo)
        options.error = "--headless needs --replay or --demo";
    if (options.error.empty() && options.demo && !options.replayPath.empty())
        options.error = "--demo and --replay cannot be used together";
    if (options.error.empty() && !options.recordPath.empty() && !options.replayPath.empty())
        options.error = "--record and --replay cannot be used together";
    // Each new game would write over the file the game before it wrote.
    if (options.error.empty() && options.waitAtEnd && (!options.recordPath.empty() || !options.mapPath.empty()))
        options.error = std::string("--wait-at-end cannot be used with ") +
                        (options.recordPath.empty() ? "--map" : "--record") +
                        ": the next game would write over the last one's file";
    if (options.error.empty() && options.waitAtEnd && options.headless)
        options.error = "--wait-at-end cannot be used with --headless";
    options.toolkitArguments.push_back(nullptr);
    return options;
}

}  // namespace pelmora
