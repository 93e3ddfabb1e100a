// app/command_line.h — the game's own options; everything else goes to the window toolkit.
#pragma once

#include <string>
#include <vector>

namespace pelmora {

struct Options {
    bool help = false;
    bool version = false;                // --version: print the game's version and end
    bool headless = false;
    bool demo = false;                   // --demo: the game plays itself
    std::string recordPath;              // --record FILE
    std::string replayPath;              // --replay FILE
    std::string mapPath;                 // --map FILE: the map of the game's strokes, .png or .svg
    std::string ghostPath;               // --ghost FILE: a recorded game raced beside this one
    bool inWindow = false;               // --in-window (or --wait-at-end): the whole game in its window
    std::vector<char*> toolkitArguments; // the program name and the toolkit's own options
    const char* displayName = nullptr;   // -display NAME, passed on too; null: the DISPLAY variable
    std::string error;                   // what was wrong with the command line, if anything
};

// Reads the command line. Every option may be given once: a second one is refused, as are
// an unknown option, a missing value and an empty file name.
Options parseOptions(int argc, char** argv);
const char* usageText();

// The files the options name, each with its option ("--record"), in the options' order.
struct NamedFile {
    const char* option;
    std::string path;
};
std::vector<NamedFile> namedFiles(const Options& options);

}  // namespace pelmora
