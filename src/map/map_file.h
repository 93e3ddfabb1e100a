// map/map_file.h — the file a map of the game's strokes is written to, PNG or SVG.
#pragma once

#include <cstdio>
#include <string>

#include "map/stroke_map.h"

namespace pelmora {

// The file a map is written to, opened at once so that a name that cannot be written is
// known before anything is played. The name's ending, .png or .svg, chooses the format.
class MapFile {
public:
    MapFile() = default;
    MapFile(const MapFile&) = delete;
    MapFile& operator=(const MapFile&) = delete;
    ~MapFile();

    bool open(const std::string& path);   // false, saying why in error()
    static std::string nameProblem(const std::string& path);   // why a name is no map's, or empty
    void start(std::FILE* opened, const std::string& path);    // takes a file opened for it
    bool write(const StrokeMap& map);     // draws the map into the file and closes it
    bool isOpen() const { return file != nullptr; }
    const std::string& path() const { return name; }
    const std::string& error() const { return why; }

private:
    std::FILE* file = nullptr;
    bool svg = false;             // else a PNG
    std::string name;
    std::string why;              // what went wrong, for the message
};

}  // namespace pelmora
