// The best game's file, on the real file system in a fresh folder.
#include "app/best_game.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace pelmora {
namespace {

namespace fs = std::filesystem;

const std::string keptFive = "pelmora-best 1\nstrokes 5\ndate 2026-12-01\n";
const std::string overlong = keptFive + std::string(250, '#') + "\n";   // 293 bytes

struct Folder {
    fs::path path = fs::temp_directory_path() / ("pelmora-best-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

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
        {"a best on a leap day", "pelmora-best 1\nstrokes 12\ndate 2024-02-29\n", false, 3,
         "Your best game: 12 strokes, on 2024-02-29.\n", "pelmora-best 1\nstrokes 12\ndate 2024-02-29\n"},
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
        EXPECT_EQ(namesIn(file.parent_path()), c.after ? std::vector<std::string>{"best-game"}
                                                       : std::vector<std::string>{})
            << c.what;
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
        {"no strokes", "pelmora-best 1\nstrokes 0\ndate 2026-12-01\n", "not a best-game file; it is left as it is"},
        {"a leading zero", "pelmora-best 1\nstrokes 05\ndate 2026-12-01\n", "not a best-game file; it is left as it is"},
        {"a hundred strokes", "pelmora-best 1\nstrokes 100\ndate 2026-12-01\n", "not a best-game file; it is left as it is"},
        {"no such day", "pelmora-best 1\nstrokes 5\ndate 2026-02-29\n", "not a best-game file; it is left as it is"},
        {"no such month", "pelmora-best 1\nstrokes 5\ndate 2026-13-01\n", "not a best-game file; it is left as it is"},
        {"a line more", "pelmora-best 1\nstrokes 5\ndate 2026-12-01\nmore\n", "not a best-game file; it is left as it is"},
        {"more than a best game holds", overlong.c_str(), "cannot read the best game (it holds more than 256 bytes)"},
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

TEST(BestGame, NoLinkBesideTheFileOrInItsPlaceIsWrittenThrough)
{
    const Folder folder;
    const fs::path kept = folder.path / "pelmora";
    const fs::path elsewhere = folder.path / "elsewhere";
    fs::create_directories(kept);
    fs::create_directories(elsewhere);
    const std::string theirs = "someone else's file\n";
    std::ofstream(elsewhere / "notes") << theirs;
    std::ofstream(elsewhere / "more notes") << theirs;
    // the name the temporary file once had, and names beside it, lead elsewhere; one to no file yet
    fs::create_symlink(elsewhere / "notes", kept / "best-game.new");
    fs::create_symlink(elsewhere / "more notes", kept / "best-game.tmp");
    fs::create_symlink(elsewhere / "none yet", kept / "best-game.lock");
    const std::string file = (kept / "best-game").string();
    for (const int strokes : {7, 3}) {
        std::ostringstream out, complaints;
        keepBestGame(file, true, strokes, "2026-12-21", out, complaints);
        EXPECT_EQ(complaints.str(), "");
    }
    EXPECT_EQ(contentOf(file), "pelmora-best 1\nstrokes 3\ndate 2026-12-21\n");
    EXPECT_EQ(contentOf(elsewhere / "notes"), theirs);
    EXPECT_EQ(contentOf(elsewhere / "more notes"), theirs);
    EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere / "none yet")));
    EXPECT_EQ(namesIn(kept), (std::vector<std::string>{"best-game", "best-game.lock", "best-game.new", "best-game.tmp"}));

    // a link in the file's own place is read, and a new best replaces the link, not its file
    std::ofstream(elsewhere / "best") << keptFive;
    fs::remove(file);
    fs::create_symlink(elsewhere / "best", file);
    std::ostringstream out, complaints;
    keepBestGame(file, true, 2, "2026-12-21", out, complaints);
    EXPECT_EQ(out.str(), "A new best game: 2 strokes (the best was 5).\n");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(contentOf(file), "pelmora-best 1\nstrokes 2\ndate 2026-12-21\n");
    EXPECT_EQ(contentOf(elsewhere / "best"), keptFive);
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
