/*
 * Turns a recorded stroke map into an SVG or PNG through Cairo, streaming the bytes into a C file
 * handle the object owns. The handle comes from open, which checks the name first, or from start,
 * which takes one already opened. Then write draws the map and closes the handle, so a second
 * write needs a new opening. A failing open or write returns false and leaves its reason in why.
 */
#include "map/map_file.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

#include <cairo-svg.h>
#include <cairo.h>

#include "map/map_drawing.h"

namespace pelmora {

namespace {

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length)
{
    return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                                       : CAIRO_STATUS_WRITE_ERROR;
}

// Only the name is lowered, so the ending must be passed in lower case: "A.PNG" matches ".png".
bool endsWith(const std::string& name, const char* ending)
{
    const std::size_t n = std::strlen(ending);
    // The sizes are unsigned, so a 3-character name less a 4-character ending would wrap round to
    // a huge index.
    if (name.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != ending[i])
            return false;
    return true;
}

}  // namespace

MapFile::~MapFile()
{
    if (file)
        std::fclose(file);
}

std::string MapFile::nameProblem(const std::string& path)
{
    return endsWith(path, ".svg") || endsWith(path, ".png") ? std::string() : "a map's name ends in .png or .svg";
}

bool MapFile::open(const std::string& path)
{
    name = path;
    why = nameProblem(path);
    if (!why.empty())
        return false;
    std::FILE* const opened = std::fopen(path.c_str(), "wb");
    if (!opened) {
        why = std::strerror(errno);
        return false;
    }
    start(opened, path);
    return true;
}

// The name is not checked here: any ending but .svg gives a PNG.
void MapFile::start(std::FILE* opened, const std::string& path)
{
    file = opened;
    name = path;
    svg = endsWith(path, ".svg");
}

bool MapFile::write(const StrokeMap& map)
{
    if (!file) {
        why = "the file is not open";
        return false;
    }
    SurfacePointer surface(svg ? cairo_svg_surface_create_for_stream(writeToFile, file, mapWidth, mapHeight)
                               : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mapWidth, mapHeight),
                           cairo_surface_destroy);
    if (svg)
        cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    {
        const CairoPointer cr(cairo_create(surface.get()), cairo_destroy);
        drawStrokeMap(cr.get(), map);
    }
    // Finishing sends out whatever SVG Cairo still holds, so it must come before the file closes
    // and before the status is read.
    cairo_status_t status = svg ? (cairo_surface_finish(surface.get()), cairo_surface_status(surface.get()))
                                : cairo_surface_write_to_png_stream(surface.get(), writeToFile, file);
    // Closing flushes buffered bytes, so a full disk may show only here. The handle is gone even
    // on failure, and clearing it keeps the destructor from closing it twice.
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (status == CAIRO_STATUS_SUCCESS && !closed)
        status = CAIRO_STATUS_WRITE_ERROR;
    if (status != CAIRO_STATUS_SUCCESS) {
        why = status == CAIRO_STATUS_WRITE_ERROR ? std::strerror(errno) : cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace pelmora
