// Small files written whole and read within a limit, on the real file system in a fresh folder.
#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// A scratch directory that lives as long as the object. The process id in its name keeps test
// processes running side by side apart. Within one process the path is the same for each Folder,
// so one must be destroyed before the next is made.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("pelmora-safe-file-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    // The removal also runs when an ASSERT returns early from a test, so a failed test leaves no
    // files behind for the next one to trip over.
    ~Folder() { fs::remove_all(path); }
};

// Reads in binary, so NUL bytes and line ends are compared as they are on disk. A file that cannot
// be opened gives an empty string, the same as an empty file.
std::string contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists files and folders alike, hidden ones included, so a leftover temporary file shows up. The
// names are sorted because a directory iterator promises no order.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SafeFile, AWriteReplacesTheFileWholeAndLeavesNothingBesideIt)
{
    const Folder folder;
    // Neither of the two folders above the file exists yet, so the first write has to create them.
    const fs::path file = folder.path / "made" / "for it" / "settings";
    std::string why;
    ASSERT_TRUE(writeFileSafely(file.string(), "first\n", &why)) << why;
    EXPECT_EQ(contentOf(file), "first\n");
    // The length of 18 is spelled out because a string made from the bare literal would stop at
    // the NUL, after 6 characters.
    ASSERT_TRUE(writeFileSafely(file.string(), std::string("second\0with a NUL\n", 18), &why)) << why;
    EXPECT_EQ(contentOf(file), std::string("second\0with a NUL\n", 18));
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"settings"});
}

TEST(SafeFile, AWriteThatFailsLeavesEverythingAsItWasAndSaysWhy)
{
    const Folder folder;
    const fs::path taken = folder.path / "taken";   // a folder where the file should be
    // The inner folder makes a disturbed "taken" noticeable: its listing must still be exactly
    // this one name after the failed write.
    fs::create_directories(taken / "inside");
    std::ofstream(folder.path / "plain") << "a file where a folder should be\n";
    struct Case {
        fs::path path;
        const char* why;
    } cases[] = {
        {taken, "Is a directory"},
        {folder.path / "plain" / "settings", "Not a directory"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(writeFileSafely(c.path.string(), "new\n", &why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
    // An exact listing, so a temporary file left by either failed write would fail the test too.
    EXPECT_EQ(namesIn(folder.path), (std::vector<std::string>{"plain", "taken"}));
    EXPECT_EQ(namesIn(taken), std::vector<std::string>{"inside"});
    EXPECT_EQ(contentOf(folder.path / "plain"), "a file where a folder should be\n");
}

TEST(SafeFile, ALinkInThePlaceOfTheFileIsReplacedNotWrittenThrough)
{
    const Folder folder;
    const fs::path target = folder.path / "elsewhere";
    std::ofstream(target) << "kept\n";
    const fs::path file = folder.path / "settings";
    fs::create_symlink(target, file);
    std::string why;
    ASSERT_TRUE(writeFileSafely(file.string(), "new\n", &why)) << why;
    // Had the write followed the link, the target would now hold the new text and the link would
    // still be a link.
    EXPECT_EQ(contentOf(target), "kept\n");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(contentOf(file), "new\n");
}

// A full disk, as far as the writer can tell: files may grow to 4 bytes only.
TEST(SafeFile, AWriteCutShortByAFullDiskLeavesTheFileAsItWas)
{
    const Folder folder;
    const fs::path file = folder.path / "settings";
    std::ofstream(file) << "as it was\n";
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise its own limit
    // back afterwards without special rights.
    small.rlim_cur = 4;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error code instead, the one worded "File too large".
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string why;
    // The text is 23 bytes against a limit of 4. The result is kept and checked later, because an
    // ASSERT here could return with the limit still lowered and the signal still ignored for the
    // rest of the process.
    const bool wrote = writeFileSafely(file.string(), "longer than four bytes\n", &why);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(why, "File too large");
    EXPECT_EQ(contentOf(file), "as it was\n");
    EXPECT_EQ(namesIn(folder.path), std::vector<std::string>{"settings"});   // the temporary file is gone
}

TEST(SafeFile, ASmallFileIsReadWholeAndAnythingElseIsRefusedUnread)
{
    const Folder folder;
    std::ofstream(folder.path / "ten") << "0123456789";
    std::ofstream(folder.path / "eleven") << "0123456789a";
    fs::create_directories(folder.path / "folder");
    ::mkfifo((folder.path / "pipe").c_str(), 0600);   // no writer: a read would wait for ever
    // An empty optional means the read was refused, which keeps a refusal apart from a file that
    // is merely empty. The cases with 10 and 11 bytes sit on either side of the limit of 10.
    struct Case {
        const char* name;
        std::optional<std::string> read;
        const char* why;
    } cases[] = {
        {"ten", "0123456789", ""},
        {"eleven", std::nullopt, "it holds more than 10 bytes"},
        {"missing", std::nullopt, "No such file or directory"},
        {"folder", std::nullopt, "it is not a file"},
        {"pipe", std::nullopt, "it is not a file"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(readSmallFile((folder.path / c.name).string(), 10, &why), c.read) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
}

TEST(SafeFile, AFolderLockKeepsEveryOtherLockOfTheFolderWaitingUntilItIsGone)
{
    const Folder folder;
    const fs::path locked = folder.path / "made";
    // A flock lock belongs to one opening of the folder, so a second open in this same process
    // competes with the first just as another process would. Closing the descriptor drops a lock
    // that was won, so the probe leaves nothing locked.
    const auto lockable = [&locked] {   // a second opening's lock, tried without waiting
        const int fd = ::open(locked.c_str(), O_RDONLY | O_DIRECTORY);
        const bool got = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return got;
    };
    {
        // The inner block sets the lock's lifetime: the probe must fail inside it and succeed once
        // the destructor has run.
        const FolderLock lock(locked.string());
        ASSERT_TRUE(lock.held()) << lock.why();
        EXPECT_FALSE(lockable());
    }
    EXPECT_TRUE(lockable());
    std::ofstream(folder.path / "plain") << "a file\n";
    // The path runs through a plain file, so no folder can be made or opened there. The object is
    // still constructed, and reports the failure through held() and why().
    const FolderLock refused((folder.path / "plain" / "below").string());
    EXPECT_FALSE(refused.held());
    EXPECT_EQ(refused.why(), "Not a directory");
}

}  // namespace
}  // namespace pelmora
