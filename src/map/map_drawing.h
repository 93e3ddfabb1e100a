// map/map_drawing.h — the map of a game's strokes, drawn with Cairo onto any surface (one
// drawing for the PNG and the SVG): the course from straight above shaded by its height, the
// course objects, the hole, every stroke's path with its number, the marks of what happened,
// and a legend.
#pragma once

#include <cairo.h>
#include <memory>

#include "game/hole.h"
#include "map/stroke_map.h"

namespace pelmora {

constexpr double mapScale = 120;   // pixels per course unit
constexpr double mapMargin = 20;   // pixels around the course on every side
constexpr int mapWidth = int((courseExtent.maxX - courseExtent.minX) * mapScale + 2 * mapMargin);    // 1240
constexpr int mapHeight = int((courseExtent.maxZ - courseExtent.minZ) * mapScale + 2 * mapMargin);   // 1000
constexpr double strokeLineWidth = 3;   // the ball's paths; nothing else is drawn this wide

// Where a point of the course lies on the map: x to the right, z downwards, as seen from
// above; the course's corner (−8, −6) at the top left.
struct MapPoint {
    double x;
    double y;
};
MapPoint mapPoint(double x, double z);

struct MapColour {
    double red, green, blue;   // 0 to 1
};
MapColour strokeColour(int order);   // the path of the stroke played order-th, from 0

void drawStrokeMap(cairo_t* cr, const StrokeMap& map);   // the map's course, or the hole as laid out

// Cairo's surfaces and drawing contexts, destroyed with their owner.
using SurfacePointer = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using CairoPointer = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

}  // namespace pelmora
