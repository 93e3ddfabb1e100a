// platform/safe_file.h — small files the game keeps between runs (the best game, settings),
// read without trusting their size and replaced whole, so a crash, a full disk, a second game
// ending at the same moment or a link planted beside them never leaves half a file or writes
// somewhere else.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace pelmora {

// Replaces the file at path with contents: written to a fresh temporary file beside it (created exclusively, never through a link), flushed to disk, then renamed over path; its folder is made when missing. On failure the file is as it was, and *why says why.
bool writeFileSafely(const std::string& path, const std::string& contents, std::string* why);

// Reads a small file whole: nullopt, with *why set, when it cannot be read or holds more than limit bytes.
std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit, std::string* why);

// An exclusive lock on a folder (flock on the folder itself, so no lock file lies beside what
// it guards), held from construction until destruction: every process that locks the same
// folder waits for the one holding it. The folder is made when missing.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool held() const { return descriptor >= 0; }
    const std::string& why() const { return problem; }   // why the lock is not held

private:
    int descriptor = -1;
    std::string problem;
};

}  // namespace pelmora
