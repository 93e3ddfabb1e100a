// platform/output_files.h — the files a game writes, opened all together or not at all, so
// that a start refused for one of them leaves every file as it was.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace pelmora {

// Opens every named file for writing. None is cut until all are open: an existing file is
// opened as it is, a missing one is created, and when one cannot be opened the files created
// so far are removed again and nothing else has changed. Only once all are open is each
// regular file emptied. Returns the files in the order of the names, or none, with *failed
// the index of the name that could not be opened (or emptied) and *why the reason.
std::vector<std::FILE*> openOutputFiles(const std::vector<std::string>& paths, std::size_t* failed,
                                        std::string* why);

// Whether two names reach one regular file, so that writing both would lose what one holds:
// the same device and inode where both exist (a link, a folder named another way), else the
// same path once made absolute, with its links resolved as far as they exist and its dots
// taken out. A device or a pipe named twice (/dev/null) is no loss; an empty name reaches
// no file.
bool namesOneFile(const std::string& a, const std::string& b);

}  // namespace pelmora
