#include "app/best_game.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>

#include "app/best_game_record.h"
#include "platform/safe_file.h"

namespace pelmora {

namespace {

// A best-game file has about 40 bytes; anything much larger is not one, and is not read.
constexpr std::size_t largestBestGameFile = 256;

// The best game in the file: none yet when there is no file; false, with the reason, when
// the file is there but no use.
bool readBestGame(const std::string& path, std::optional<BestGame>* best, std::string* problem)
{
    std::error_code error;
    if (std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found)
        return true;   // no game won yet
    std::string why;
    const std::optional<std::string> text = readSmallFile(path, largestBestGameFile, &why);
    if (!text) {
        *problem = "cannot read the best game (" + why + ")";
        return false;
    }
    *best = parseBestGameFile(*text);
    if (!*best) {
        *problem = "not a best-game file; it is left as it is";
        return false;
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace

std::string bestGamePath()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')   // a relative one is to be ignored, as the basedir rules say
        return std::string(data) + "/pelmora/best-game";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.local/share/pelmora/best-game";
    return {};
}

void keepBestGame(const std::string& path, bool won, int strokes, const std::string& today,
                  std::ostream& out, std::ostream& complaints)
{
    if (path.empty()) {
        complaints << "pelmora: the best game cannot be kept: neither XDG_DATA_HOME nor HOME is set\n";
        return;
    }
    // A win may replace the best: read and written under the folder's lock, so of two games
    // ending at once the second reads what the first kept.
    std::optional<FolderLock> lock;
    if (won) {
        lock.emplace(folderOf(path));
        if (!lock->held()) {
            complaints << "pelmora: " << path << ": cannot keep the best game (" << lock->why() << ")\n";
            return;
        }
    }
    std::optional<BestGame> best;
    std::string problem;
    if (!readBestGame(path, &best, &problem)) {
        complaints << "pelmora: " << path << ": " << problem << "\n";
        return;
    }
    if (won && (!best || strokes < best->strokes)) {
        const BestGame fresh{strokes, today};
        if (!writeFileSafely(path, bestGameFileText(fresh), &problem)) {
            complaints << "pelmora: " << path << ": cannot keep the best game (" << problem << ")\n";
            return;
        }
        out << "A new best game: " << strokes << " strokes";
        if (best)
            out << " (the best was " << best->strokes << ")";
        out << ".\n";
        return;
    }
    if (best)
        out << "Your best game: " << best->strokes << " strokes, on " << best->date << ".\n";
}

}  // namespace pelmora
