#include "app/best_game.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>

namespace pelmora {

namespace {

constexpr const char* bestGameHeader = "pelmora-best 1";   // the file's version line

struct BestGame {
    int strokes = 0;   // 0: no game won yet
    std::string date;  // the day it was played, YYYY-MM-DD
};

// The best game in the file; false, with the reason, when the file is there but no use.
bool readBestGame(const std::string& path, BestGame* best, std::string* problem)
{
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::not_found)
        return true;   // no game won yet
    if (type != std::filesystem::file_type::regular && !error) {
        *problem = "cannot read the best game (it is not a file)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *problem = std::string("cannot read the best game (") + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::smatch parts;
    static const std::regex format(std::string(bestGameHeader) +
                                   "\nstrokes ([1-9][0-9]?)\ndate ([0-9]{4}-[0-9]{2}-[0-9]{2})\n");
    const std::string content = text.str();
    if (in.bad() || !std::regex_match(content, parts, format)) {
        *problem = "not a best-game file; it is left as it is";
        return false;
    }
    best->strokes = std::stoi(parts[1]);
    best->date = parts[2];
    return true;
}

// Writes the file whole beside it, then puts it in place: a game ended meanwhile never
// leaves half a file.
bool writeBestGame(const std::string& path, const BestGame& best, std::string* problem)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string fresh = path + ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << bestGameHeader << "\nstrokes " << best.strokes << "\ndate " << best.date << "\n";
        out.close();
        if (!out) {
            *problem = std::string("cannot keep the best game (") + std::strerror(errno) + ")";
            std::filesystem::remove(fresh, error);
            return false;
        }
    }
    std::filesystem::rename(fresh, path, error);
    if (error) {
        *problem = "cannot keep the best game (" + error.message() + ")";
        std::filesystem::remove(fresh, error);
        return false;
    }
    return true;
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
    BestGame best;
    std::string problem;
    if (!readBestGame(path, &best, &problem)) {
        complaints << "pelmora: " << path << ": " << problem << "\n";
        return;
    }
    if (won && (best.strokes == 0 || strokes < best.strokes)) {
        const BestGame before = best;
        best = {strokes, today};
        if (!writeBestGame(path, best, &problem)) {
            complaints << "pelmora: " << path << ": " << problem << "\n";
            return;
        }
        out << "A new best game: " << strokes << " strokes";
        if (before.strokes != 0)
            out << " (the best was " << before.strokes << ")";
        out << ".\n";
        return;
    }
    if (best.strokes != 0)
        out << "Your best game: " << best.strokes << " strokes, on " << best.date << ".\n";
}

}  // namespace pelmora
