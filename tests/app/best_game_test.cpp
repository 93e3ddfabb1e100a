// The best game's file, on the real file system in a fresh folder.
#include "app/best_game.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace pelmora {
namespace {

namespace fs = std::filesystem;

const std::string keptFive = "pelmora-best 1\nstrokes 5\ndate 2026-12-01\n";

struct Folder {
    fs::path path = fs::temp_directory_path() / ("pelmora-best-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};

std::optional<std::string> contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BestGame, AWinInFewerStrokesIsKeptAndEveryEndingSaysTheBest)
{
    struct Case {
        const char* what;
        std::optional<std::string> before;   // the file's content before the ending; none: no file
        bool won;
        int strokes;
        const char* said;
        std::optional<std::string> after;
    } cases[] = {
        {"the first win", std::nullopt, true, 7, "A new best game: 7 strokes.\n",
         "pelmora-best 1\nstrokes 7\ndate 2026-12-21\n"},
        {"a better win", keptFive, true, 3, "A new best game: 3 strokes (the best was 5).\n",
         "pelmora-best 1\nstrokes 3\ndate 2026-12-21\n"},
        {"a win as good", keptFive, true, 5, "Your best game: 5 strokes, on 2026-12-01.\n", keptFive},
        {"a worse win", keptFive, true, 9, "Your best game: 5 strokes, on 2026-12-01.\n", keptFive},
        {"a loss in fewer strokes", keptFive, false, 2, "Your best game: 5 strokes, on 2026-12-01.\n", keptFive},
        {"a loss before any win", std::nullopt, false, 20, "", std::nullopt},
    };
    for (const Case& c : cases) {
        const Folder folder;
        const fs::path file = folder.path / "pelmora" / "best-game";
        if (c.before) {
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << *c.before;
        }
        std::ostringstream out, complaints;
        keepBestGame(file.string(), c.won, c.strokes, "2026-12-21", out, complaints);
        EXPECT_EQ(out.str(), c.said) << c.what;
        EXPECT_EQ(complaints.str(), "") << c.what;
        EXPECT_EQ(contentOf(file), c.after) << c.what;
        EXPECT_FALSE(fs::exists(file.string() + ".new")) << c.what;
    }
}

TEST(BestGame, AFileThatCannotBeUsedIsReportedInOneLineAndLeftAsItIs)
{
    struct Case {
        const char* what;
        const char* content;      // the file's content; null: a folder stands in its place
        const char* complaint;    // what follows the path in the one line
    } cases[] = {
        {"not a best-game file", "my notes\n", "not a best-game file; it is left as it is"},
        {"a damaged best", "pelmora-best 1\nstrokes 5x\ndate 2026-12-01\n", "not a best-game file; it is left as it is"},
        {"a newer format", "pelmora-best 2\nstrokes 5\ndate 2026-12-01\n", "not a best-game file; it is left as it is"},
        {"a folder in its place", nullptr, "cannot read the best game (it is not a file)"},
    };
    for (const Case& c : cases) {
        const Folder folder;
        const fs::path file = folder.path / "best-game";
        if (c.content)
            std::ofstream(file, std::ios::binary) << c.content;
        else
            fs::create_directories(file);
        std::ostringstream out, complaints;
        keepBestGame(file.string(), true, 3, "2026-12-21", out, complaints);
        EXPECT_EQ(complaints.str(), "pelmora: " + file.string() + ": " + c.complaint + "\n") << c.what;
        EXPECT_EQ(out.str(), "") << c.what;
        if (c.content) {
            EXPECT_EQ(contentOf(file), std::string(c.content)) << c.what;
        }
    }
}

TEST(BestGame, AFolderThatCannotBeMadeIsReportedAndTheWinIsNotKept)
{
    const Folder folder;
    std::ofstream(folder.path / "data") << "a file where the folder should be\n";
    const std::string file = (folder.path / "data" / "pelmora" / "best-game").string();
    std::ostringstream out, complaints;
    keepBestGame(file, true, 3, "2026-12-21", out, complaints);
    EXPECT_EQ(complaints.str(), "pelmora: " + file + ": cannot keep the best game (Not a directory)\n");
    EXPECT_EQ(out.str(), "");
}

// Sets an environment variable for the test's length, or unsets it (null).
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name))
            before = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { before ? ::setenv(name, before->c_str(), 1) : ::unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> before;
};

TEST(BestGame, ItsPlaceFollowsTheDataHomeOrElseTheHomeFolder)
{
    struct Case {
        const char* dataHome;
        const char* home;
        const char* path;
    } cases[] = {
        {"/data", "/home/p", "/data/pelmora/best-game"},
        {nullptr, "/home/p", "/home/p/.local/share/pelmora/best-game"},
        {"", "/home/p", "/home/p/.local/share/pelmora/best-game"},
        {"relative/data", "/home/p", "/home/p/.local/share/pelmora/best-game"},   // only absolute counts
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(bestGamePath(), c.path) << (c.dataHome ? c.dataHome : "(unset)");
    }
    std::ostringstream out, complaints;
    keepBestGame("", true, 3, "2026-12-21", out, complaints);
    EXPECT_EQ(complaints.str(), "pelmora: the best game cannot be kept: neither XDG_DATA_HOME nor HOME is set\n");
}

}  // namespace
}  // namespace pelmora
