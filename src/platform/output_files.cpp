/*
 * Opens a batch of output files in three passes, so that a name that can't be opened is found
 * before existing contents are cut. The first pass takes bare descriptors, the second empties the
 * regular files, the third wraps the descriptors in streams the caller must close. A separate test
 * tells whether two names lead to one file, by inode where both exist and by path otherwise.
 */
#include "platform/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pelmora {

namespace {

// A file opened without cutting it; created says whether this call made it.
struct OpenedFile {
    int descriptor = -1;
    bool created = false;
};

OpenedFile openUncut(const std::string& path)
{
    OpenedFile opened;
    // O_EXCL makes this call succeed only when it creates the file itself, which is how created is
    // known for certain; EEXIST then leads to a plain open without O_TRUNC.
    opened.descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (opened.descriptor >= 0) {
        opened.created = true;
        return opened;
    }
    if (errno == EEXIST)
        opened.descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    return opened;
}

// Undoes what the openings so far did: closes them and removes the files they made.
void undo(const std::vector<std::string>& paths, const std::vector<OpenedFile>& opened)
{
    for (std::size_t i = 0; i < opened.size(); ++i) {
        close(opened[i].descriptor);
        if (opened[i].created)
            unlink(paths[i].c_str());
    }
}

std::filesystem::path comparablePath(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(name, error), error);
    return error ? std::filesystem::absolute(name, error).lexically_normal() : resolved;
}

}  // namespace

std::vector<std::FILE*> openOutputFiles(const std::vector<std::string>& paths, std::size_t* failed,
                                        std::string* why)
{
    std::vector<OpenedFile> opened;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const OpenedFile file = openUncut(paths[i]);
        if (file.descriptor < 0) {
            *failed = i;
            *why = std::strerror(errno);
            // The reason is read from errno before undo, whose close and unlink calls may change
            // it.
            undo(paths, opened);
            return {};
        }
        opened.push_back(file);
    }
    for (std::size_t i = 0; i < opened.size(); ++i) {
        struct stat status;
        // Devices and pipes have no length to cut, and an empty file needs none, so ftruncate is
        // called only for a regular file with contents.
        const bool emptied = fstat(opened[i].descriptor, &status) == 0 &&
                             (!S_ISREG(status.st_mode) || status.st_size == 0 || ftruncate(opened[i].descriptor, 0) == 0);
        if (!emptied) {
            *failed = i;
            *why = std::strerror(errno);
            undo(paths, opened);
            return {};
        }
    }
    std::vector<std::FILE*> files;
    for (std::size_t i = 0; i < opened.size(); ++i) {
        std::FILE* const file = fdopen(opened[i].descriptor, "w");
        if (!file) {   // no memory for its buffer
            *failed = i;
            *why = std::strerror(errno);
            for (std::FILE* made : files)
                std::fclose(made);
            // A failed fdopen leaves its descriptor open, so the closing starts at i itself;
            // fclose has already closed the descriptors before it.
            for (std::size_t rest = i; rest < opened.size(); ++rest)
                close(opened[rest].descriptor);
            return {};
        }
        files.push_back(file);
    }
    return files;
}

bool namesOneFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    struct stat first, second;
    if (stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0)
        return S_ISREG(first.st_mode) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // Reached when at least one name has no file yet: "logs/../a.txt" and "a.txt" still compare
    // equal.
    return comparablePath(a) == comparablePath(b);
}

}  // namespace pelmora
