#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

namespace pelmora {

namespace {

constexpr int temporaryNameTries = 16;   // names taken already (a planted link, a crash's leftover) are skipped

std::string reason() { return std::strerror(errno); }

std::string folderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

bool makeFolder(const std::string& folder, std::string* why)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        *why = error.message();
        return false;
    }
    return true;
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int get() const { return fd; }
    int release() { return std::exchange(fd, -1); }

private:
    int fd;
};

// A name beside path that no file has yet, created by this call alone: O_EXCL fails on any
// name already taken, a symbolic link included, so nothing is ever written through one.
int createTemporary(const std::string& path, std::string* name)
{
    std::random_device source;
    for (int attempt = 0; attempt < temporaryNameTries; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".new-%ld-%08x", long(::getpid()), unsigned(source()));
        *name = path + suffix;
        const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const std::string& contents)
{
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t wrote = ::write(fd, contents.data() + done, contents.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return false;
        done += std::size_t(wrote);
    }
    return true;
}

}  // namespace

bool writeFileSafely(const std::string& path, const std::string& contents, std::string* why)
{
    const std::string folder = folderOf(path);
    if (!makeFolder(folder, why))
        return false;
    std::string temporary;
    Descriptor file(createTemporary(path, &temporary));
    if (file.get() < 0) {
        *why = reason();
        return false;
    }
    const bool written = writeAll(file.get(), contents) && ::fsync(file.get()) == 0 &&
                         ::close(file.release()) == 0 && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) {
        *why = reason();
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's own flush; the new file is in place
    // either way, so a folder that cannot be flushed is no failure.
    const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());
    return true;
}

std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit, std::string* why)
{
    // Not blocking: a pipe put in the file's place must not hold the game up.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status;
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
        *why = reason();
        return std::nullopt;
    }
    const std::string tooLarge = "it holds more than " + std::to_string(limit) + " bytes";
    if (!S_ISREG(status.st_mode)) {
        *why = "it is not a file";
        return std::nullopt;
    }
    if (std::uintmax_t(status.st_size) > limit) {
        *why = tooLarge;
        return std::nullopt;
    }
    // One byte past the limit tells a file that grew since it was looked at.
    std::string contents(limit + 1, '\0');
    std::size_t got = 0;
    while (got < contents.size()) {
        const ssize_t read = ::read(file.get(), &contents[got], contents.size() - got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            *why = reason();
            return std::nullopt;
        }
        if (read == 0)
            break;
        got += std::size_t(read);
    }
    if (got > limit) {
        *why = tooLarge;
        return std::nullopt;
    }
    contents.resize(got);
    return contents;
}

FolderLock::FolderLock(const std::string& folder)
{
    if (!makeFolder(folder, &problem))
        return;
    Descriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.get() < 0) {
        problem = reason();
        return;
    }
    while (::flock(opened.get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            problem = reason();
            return;
        }
    }
    descriptor = opened.release();
}

FolderLock::~FolderLock()
{
    if (descriptor >= 0)
        ::close(descriptor);   // closing the folder lets the lock go
}

}  // namespace pelmora
