/*
 * Turns the command line into an Options value, driven by two tables: the game's own options and
 * those passed on to the window toolkit. One pass over argv looks each argument up in the first
 * table, then the second, and stops at the first error; only an error-free pass goes on to the
 * checks for options that exclude or need each other. The outcome is told by the error text, which
 * stays empty when all is accepted, so it has to be looked at before the other fields. The table
 * of game options also tells which files were named.
 */
#include "app/command_line.h"

#include <cstring>

#include "platform/visible_text.h"

namespace pelmora {

namespace {

// The game's own options: each sets a flag or takes a file name.
struct GameOption {
    const char* name;
    bool Options::*flag;          // what the option turns on, or null
    std::string Options::*path;   // the file it names, or null
};
// Each row fills exactly one of the two pointers. A new row must do so too: applyGameOption looks
// at flag first and otherwise writes through path without testing it.
constexpr GameOption gameOptions[] = {
    {"--help", &Options::help, nullptr},
    {"--version", &Options::version, nullptr},
    {"--headless", &Options::headless, nullptr},
    {"--demo", &Options::demo, nullptr},
    {"--in-window", &Options::inWindow, nullptr},
    {"--wait-at-end", &Options::inWindow, nullptr},   // the same, by its older name
    {"--record", nullptr, &Options::recordPath},
    {"--replay", nullptr, &Options::replayPath},
    {"--map", nullptr, &Options::mapPath},
    {"--ghost", nullptr, &Options::ghostPath},
};

// The window toolkit's options, and whether each takes a value.
struct ToolkitOption {
    const char* name;
    bool takesValue;
};
// The value column keeps a value from being read as an option: in "-geometry 800x600" the second
// word would otherwise be refused as unknown.
constexpr ToolkitOption toolkitOptions[] = {
    {"-display", true}, {"-geometry", true}, {"-direct", false}, {"-indirect", false},
    {"-iconic", false}, {"-gldebug", false}, {"-sync", false},
};

// Names must match whole, so "--map=x.png" is not found. The result points into the table itself,
// or is null.
template <typename Option, std::size_t n>
const Option* findOption(const Option (&options)[n], const char* arg)
{
    for (const Option& option : options)
        if (std::strcmp(arg, option.name) == 0)
            return &option;
    return nullptr;
}

// Sets what the game's option says; the error when it cannot.
std::string applyGameOption(const GameOption& option, const char* value, Options* options)
{
    if (option.flag) {
        options->*option.flag = true;
        return {};
    }
    if (!value)
        return std::string(option.name) + " needs a file name";
    // An empty path means "not given" in the later checks and in namedFiles, so an empty name has
    // to be refused here.
    if (!*value)
        return std::string(option.name) + " needs a file name, not an empty one";
    options->*option.path = value;
    return {};
}

}  // namespace

// Nothing ties this text to the tables above: an option added there has to be described here by
// hand.
const char* usageText()
{
    return "Usage: pelmora [--demo [--headless] [--record FILE] | --record FILE |\n"
           "               --replay FILE [--headless]] [--map FILE] [--ghost FILE]\n"
           "               [toolkit options]\n"
           "       pelmora [--demo | --replay FILE] --in-window [--ghost FILE] [toolkit options]\n"
           "       pelmora --help | --version\n"
           "  --demo          watch the game play itself and win, straight from the start\n"
           "  --record FILE   play as usual (or with --demo, watch) and write every input\n"
           "                  event to FILE\n"
           "  --replay FILE   show a recorded game (P pauses, 1, 2, 4 set its pace, N skips\n"
           "                  to the next stroke); your own mouse and keys count again\n"
           "                  only once the recording has run out and the ball rests\n"
           "  --headless      with --replay or --demo: no window and no pauses; the game\n"
           "                  runs as fast as it can and prints how it ended\n"
           "  --map FILE      when the game ends (or its window is closed), draw the course\n"
           "                  from above with the ball's path through every stroke into\n"
           "                  FILE, a PNG or an SVG picture by the name's ending\n"
           "  --ghost FILE    race a recorded game: it plays beside yours as a ghost ball,\n"
           "                  its stroke n struck when you strike yours, and the ending\n"
           "                  compares the two (\"You: 5 strokes, won. Ghost: 4 strokes, won.\")\n"
           "  --in-window     the whole game in its window, as the menu entry starts it:\n"
           "                  the intro's pages there (a key or a click goes on), and\n"
           "                  every ending stays in view: Enter or a click plays again,\n"
           "                  Escape or closing the window quits (--wait-at-end too)\n"
           "  --help          show this text\n"
           "  --version       print the game's version\n"
           "The window toolkit's own options (-display, -geometry, -iconic, ...) are passed on.\n"
           "Each option may be given once; no two options may name the same file. No file is\n"
           "created or changed unless the whole command line is accepted. Exit code 2: the\n"
           "command line or a file was refused, or a file could not be written.\n";
}

Options parseOptions(int argc, char** argv)
{
    Options options;
    // The list is laid out like argv itself, program name first, so argv must hold at least that
    // one entry.
    options.toolkitArguments.push_back(argv[0]);
    // Holds option names only; the values are stepped over and never compared.
    std::vector<std::string> given;
    const char* inWindowName = "--in-window";   // as the player gave it, for the refusals
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const char* arg = argv[i];
        // Null when the option is the last word; each branch that needs a value tests for that.
        const char* const value = i + 1 < argc ? argv[i + 1] : nullptr;
        // This compares spellings, so it cannot see that two different names mean the same option;
        // the inWindow test below does that.
        for (const std::string& earlier : given)
            if (earlier == arg)
                options.error = std::string(arg) + " is given more than once";
        if (!options.error.empty())
            break;
        if (const GameOption* option = findOption(gameOptions, arg)) {
            // Comparing the member pointer instead of the name catches both rows that set this
            // flag. A repeated spelling was refused above, so a flag already set here means the
            // other name was used.
            if (option->flag == &Options::inWindow) {
                if (options.inWindow) {
                    options.error = "--in-window and --wait-at-end are one option, given twice";
                    break;
                }
                inWindowName = option->name;
            }
            options.error = applyGameOption(*option, value, &options);
            // Steps over the file name: with "--map out.png" at 1 and 2, i becomes 2 and the loop
            // goes on at 3. If the name was missing, i may pass argc, but the error already ends
            // the loop.
            i += option->path ? 1 : 0;
        } else if (const ToolkitOption* toolkit = findOption(toolkitOptions, arg)) {
            options.toolkitArguments.push_back(argv[i]);
            if (toolkit->takesValue) {
                if (!value) {
                    options.error = std::string(arg) + " needs a value";
                    break;
                }
                // Option and value are both passed on, in their order, and the increment keeps the
                // value from being looked up as an option.
                options.toolkitArguments.push_back(argv[++i]);
                if (std::strcmp(arg, "-display") == 0)
                    options.displayName = argv[i];
            }
        } else {
            options.error = "unknown option '" + visibleText(arg) + "'";
        }
        given.emplace_back(arg);
    }
    // Each check from here on runs only while error is empty, so the first refusal is the one
    // reported, not the last.
    if (options.error.empty() && options.headless && options.replayPath.empty() && !options.demo)
        options.error = "--headless needs --replay or --demo";
    if (options.error.empty() && options.demo && !options.replayPath.empty())
        options.error = "--demo and --replay cannot be used together";
    if (options.error.empty() && !options.recordPath.empty() && !options.replayPath.empty())
        options.error = "--record and --replay cannot be used together";
    // Each new game would write over the file the game before it wrote.
    if (options.error.empty() && options.inWindow && (!options.recordPath.empty() || !options.mapPath.empty()))
        options.error = std::string(inWindowName) + " cannot be used with " +
                        (options.recordPath.empty() ? "--map" : "--record") +
                        ": the next game would write over the last one's file";
    // By now --headless is known to come with --demo or --replay, so this refuses either of those
    // pairs once --in-window joins them.
    if (options.error.empty() && options.inWindow && options.headless)
        options.error = std::string(inWindowName) + " cannot be used with --headless";
    // The closing null ends the list as argv ends. It is added after an error too, when the list
    // may hold only part of the toolkit's options.
    options.toolkitArguments.push_back(nullptr);
    return options;
}

std::vector<NamedFile> namedFiles(const Options& options)
{
    std::vector<NamedFile> files;
    // The files come in the table's order, not the command line's: "--map a.png --record b" gives
    // --record first. Rows that set a flag have no path and are passed over.
    for (const GameOption& option : gameOptions)
        if (option.path && !(options.*option.path).empty())
            files.push_back({option.name, options.*option.path});
    return files;
}

}  // namespace pelmora
