/*
 * Turns a cue's name into a path by testing which candidate exists, trying the bare name and then
 * each folder in order, so an earlier match hides later ones.
 */
#include "platform/cue_files.h"

#include <climits>
#include <iterator>
#include <vector>
#include <unistd.h>

#include "platform/cue_directories.h"

namespace pelmora {

namespace {

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The folder of the running program, from the kernel's link to it; empty if unreadable.
std::string binaryFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    // readlink adds no terminating null, so the returned length bounds the string.
    const std::string binary(path, std::size_t(length));
    // /opt/bin/golf gives /opt/bin; a program directly under / gives an empty string, and
    // findCueFile then skips this folder.
    return binary.substr(0, binary.rfind('/'));
}

}  // namespace

std::string findCueFile(const char* name)
{
    if (exists(name))
        return name;
    std::vector<std::string> folders;
    const std::string binary = binaryFolder();
    if (!binary.empty())
        folders.push_back(binary + "/" + cueDirectoryBesideBinary);
    folders.insert(folders.end(), std::begin(cueDirectories), std::end(cueDirectories));
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + name;
        if (exists(path))
            return path;
    }
    return {};
}

}  // namespace pelmora
