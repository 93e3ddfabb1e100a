/*
 * Paints the course from above with cairo, and over it the ball's path through each stroke.
 * drawStrokeMap works from back to front: the ground as a raster, the legend, the objects and the
 * hole, then paths, events, coins and stroke numbers, so a later layer covers an earlier one.
 * Course positions become pixels through mapPoint, and courseX and courseZ go the other way for
 * the raster. A stroke's colour follows its place in map.strokes, not its number, which keeps its
 * path, disc and legend row alike. The helpers share cairo's current path, source and line width,
 * so their calls are order-dependent.
 */
#include "map/map_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "course/coin.h"
#include "course/course_layout.h"
#include "course/wall_block.h"
#include "course/water_hazard.h"
#include "game/hole.h"
#include "graphics/materials.h"
#include "physics/course_surface.h"

namespace pelmora {

namespace {

constexpr double courseLeft = courseExtent.minX;   // the map's left edge on the course
constexpr double courseTop = courseExtent.minZ;    // ... and its top
constexpr double contourStep = 0.05;   // height between two shades of the ground
constexpr double labelRadius = 11;     // a stroke's number in its disc
constexpr const char* fontFamily = "DejaVu Sans";

// The legend's two panels, in pixels, where the course leaves the map empty. The strokes'
// panel grows downwards with its rows; the key stays clear of the windmill's throw.
constexpr double strokesPanelLeft = 520, strokesPanelTop = 20, strokesPanelRight = 1220;
constexpr double keyPanelLeft = 20, keyPanelTop = 540, keyPanelRight = 450, keyPanelBottom = 980;

void setColour(cairo_t* cr, const MapColour& c, double alpha = 1) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, alpha); }

// Takes the diffuse colour without its alpha; paintGround reads the water's alpha separately.
MapColour materialColour(const Material& material)
{
    return {material.diffuse[0], material.diffuse[1], material.diffuse[2]};
}

MapColour darker(const MapColour& c, double share) { return {c.red * share, c.green * share, c.blue * share}; }

const MapColour white{1, 1, 1};
const MapColour ink{0.12, 0.12, 0.12};
const MapColour penaltyRed{0.8, 0.1, 0.1};

// The water's faces: flat, the ground below their level is under water.
std::vector<const Face*> waterFaces(const Course& course)
{
    // The pointers lead into the course's objects, so the list must not outlive the course. One
    // face per object is enough for the surface, and an object with no filled face is passed over.
    std::vector<const Face*> faces;
    for (const auto& object : course.objects)
        if (object->kindTag == waterKindTag && object->filledFaceCount() > 0)
            faces.push_back(&object->faces()[0]);
    return faces;
}

bool underWater(const std::vector<const Face*>& water, double x, double z, double height)
{
    // The face is level, so any corner gives the height of the whole surface. The point is tested
    // at that height, not at the ground's, so that only its x and z decide; the box test spares
    // most points the polygon test. Ground exactly at the level counts as dry.
    for (const Face* face : water) {
        const double level = face->vertices[0].y;
        const Vec3 p(x, level, z);
        if (height < level && pointInBox(p, face->boxMin, face->boxMax, 0) && face->containsPoint(p))
            return true;
    }
    return false;
}

// Packs a pixel as CAIRO_FORMAT_ARGB32 wants it: alpha in the top byte, then red, green and blue.
// At full alpha the premultiplied colour equals the plain one. Channels must lie in 0 to 1, since
// a larger one would spill into its neighbour's bits; fractions are cut, so 0.5 gives 127.
std::uint32_t opaquePixel(const MapColour& c)
{
    return 0xff000000u | std::uint32_t(c.red * 255) << 16 | std::uint32_t(c.green * 255) << 8 | std::uint32_t(c.blue * 255);
}

// The half takes the sample at the pixel's centre: mapPoint turns courseX(column) back into column
// + 0.5. Keep the two in step, or the ground shifts against everything drawn on it.
double courseX(int column) { return courseLeft + (column + 0.5 - mapMargin) / mapScale; }
double courseZ(int row) { return courseTop + (row + 0.5 - mapMargin) / mapScale; }

// A share of 0 gives a, and 1 gives b.
MapColour mix(const MapColour& a, const MapColour& b, double share)
{
    return {a.red + (b.red - a.red) * share, a.green + (b.green - a.green) * share, a.blue + (b.blue - a.blue) * share};
}

// The three areas, one pixel per sample of courseHeight, cut into steps of contourStep: the
// lowest step dark green, the highest pale yellow-green, a darker line where the step changes,
// and the water's colour over the ground below its level.
SurfacePointer paintGround(const Course& course)
{
    constexpr int offCourse = INT_MIN;   // the step of a pixel beyond the three areas
    std::vector<int> steps(std::size_t(mapWidth) * mapHeight, offCourse);
    std::vector<double> heights(steps.size());   // a pixel's courseHeight, kept for the water
    // Starting inverted lets the first pixel on the course set both ends of the range.
    int lowest = INT_MAX, highest = INT_MIN;
    // The shades are stretched between the lowest and the highest step, so every height must be
    // known before the first pixel is coloured.
    for (int row = 0; row < mapHeight; ++row)
        for (int column = 0; column < mapWidth; ++column) {
            const double x = courseX(column), z = courseZ(row);
            if (courseArea(x, z) == CourseArea::off)
                continue;
            const double height = courseHeight(x, z);
            // Floor, not truncation, keeps the steps equally high on both sides of zero: 0.02
            // falls in step 0 and -0.02 in step -1, where truncation would put both in step 0.
            const int step = int(std::floor(height / contourStep));
            steps[std::size_t(row) * mapWidth + column] = step;
            heights[std::size_t(row) * mapWidth + column] = height;
            lowest = std::min(lowest, step);
            highest = std::max(highest, step);
        }

    SurfacePointer ground(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mapWidth, mapHeight), cairo_surface_destroy);
    // Cairo asks for a flush before its pixels are touched directly, and for
    // cairo_surface_mark_dirty afterwards.
    cairo_surface_flush(ground.get());
    unsigned char* const pixels = cairo_image_surface_get_data(ground.get());
    // The stride counts bytes and may exceed four times the width, so a row's address is worked
    // out in bytes before the cast to 32-bit pixels.
    const int stride = cairo_image_surface_get_stride(ground.get());
    const std::vector<const Face*> water = waterFaces(course);
    const MapColour hollow{0.14, 0.38, 0.16};
    const MapColour ridge{0.80, 0.90, 0.56};
    for (int row = 0; row < mapHeight; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(pixels + row * stride);
        for (int column = 0; column < mapWidth; ++column) {
            const std::size_t at = std::size_t(row) * mapWidth + column;
            const int step = steps[at];
            line[column] = 0;   // transparent beyond the course
            if (step == offCourse)
                continue;
            // Looking only left and up puts the contour line on one side of a boundary, one pixel
            // wide. Neighbours off the course don't count, so the course's rim gets no line.
            const int left = column > 0 ? steps[at - 1] : offCourse;
            const int above = row > 0 ? steps[at - mapWidth] : offCourse;
            // With steps from -6 to 2, step -2 gets the share 4 / 8, halfway between the two
            // colours. The test avoids a division by zero when the whole course lies in one step.
            MapColour colour = mix(hollow, ridge, highest > lowest ? double(step - lowest) / (highest - lowest) : 1.0);
            if ((left != offCourse && left != step) || (above != offCourse && above != step))
                colour = darker(colour, 0.82);
            // The water goes on last, over shade and contour line, so the relief still shows
            // through it. Its material's alpha is the share of water colour.
            if (underWater(water, courseX(column), courseZ(row), heights[at]))
                colour = mix(colour, materialColour(waterMaterial), waterMaterial.diffuse[3]);
            line[column] = opaquePixel(colour);
        }
    }
    cairo_surface_mark_dirty(ground.get());
    return ground;
}

// Only adds the closed outline to the current path, with the height dropped; filling or stroking
// is the caller's part.
void traceFace(cairo_t* cr, const Face& face)
{
    for (int i = 0; i < face.vertexCount; ++i) {
        const MapPoint p = mapPoint(face.vertices[i].x, face.vertices[i].z);
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

// The outline of an object seen from above: the convex hull of its faces' corners.
void traceHull(cairo_t* cr, const CourseObject& object)
{
    // Builds the hull as two monotone chains: the points are sorted from left to right, swept once
    // forwards and once backwards, and those that don't bulge outwards are dropped.
    std::vector<MapPoint> points;
    const int count = object.filledFaceCount();
    for (int f = 0; f < count; ++f) {
        const Face& face = object.faces()[f];
        for (int i = 0; i < face.vertexCount; ++i)
            points.push_back(mapPoint(face.vertices[i].x, face.vertices[i].z));
    }
    // Fewer than three corners enclose nothing; the path is then left as it was.
    if (points.size() < 3)
        return;
    // Equal x falls back on y, so that the order is strict and both sweeps start and end at true
    // extreme points.
    std::sort(points.begin(), points.end(), [](MapPoint a, MapPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // The cross product of o-a and o-p, whose sign tells which way the chain bends at a. Zero
    // means a straight line or a repeated point: for (0,0), (1,0), (2,0) it is 0, and the middle
    // point goes.
    const auto turn = [](MapPoint o, MapPoint a, MapPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<MapPoint> hull;
    for (int pass = 0; pass < 2; ++pass) {   // the lower chain, then the upper one
        // Marks where this chain begins, so that the second sweep can't remove points of the
        // first.
        const std::size_t chainStart = hull.size();
        for (const MapPoint& p : points) {
            while (hull.size() >= chainStart + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.pop_back();
            hull.push_back(p);
        }
        // A chain's last point is also the first of the other chain, so it is dropped here to
        // appear once.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    // Each sweep covers at least three points and leaves at least one behind, so hull[0] exists
    // even when all corners coincide.
    cairo_move_to(cr, hull[0].x, hull[0].y);
    for (std::size_t i = 1; i < hull.size(); ++i)
        cairo_line_to(cr, hull[i].x, hull[i].y);
    cairo_close_path(cr);
}

// Finishes one face before the next, so a later face covers an earlier one. A vertical face seen
// from above is a line with no area to fill; only its edge shows, which is why the walls get an
// edge 6 pixels wide.
void drawFaces(cairo_t* cr, const CourseObject& object, const MapColour& fill, const MapColour& edge,
               double edgeWidth)
{
    const int count = object.filledFaceCount();
    for (int f = 0; f < count; ++f) {
        traceFace(cr, object.faces()[f]);
        setColour(cr, fill);
        // Preserving keeps the outline for the edge; the stroke then clears it, so the next face
        // starts with an empty path.
        cairo_fill_preserve(cr);
        setColour(cr, edge);
        cairo_set_line_width(cr, edgeWidth);
        cairo_stroke(cr);
    }
}

// Fills the hull as one red shape with a stone outline, then draws the single faces over it as
// thinner lines.
void drawWindmill(cairo_t* cr, const CourseObject& windmill)
{
    traceHull(cr, windmill);
    setColour(cr, materialColour(redMaterial));
    cairo_fill_preserve(cr);
    setColour(cr, materialColour(stoneMaterial));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The source is still the stone colour set for the outline.
    const int count = windmill.filledFaceCount();
    for (int f = 0; f < count; ++f) {
        traceFace(cr, windmill.faces()[f]);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

void drawCourseObjects(cairo_t* cr, const Course& course)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const MapColour block = materialColour(blockMaterial);
    for (const auto& object : course.objects) {
        switch (object->kindTag) {
        case wallKindTag:
            drawFaces(cr, *object, block, block, 6);
            break;
        case slidingBlockKindTag:
            drawFaces(cr, *object, block, darker(block, 0.6), 1.5);
            break;
        case windmillKindTag:
            drawWindmill(cr, *object);
            break;
        // The water is already part of the ground's colours, and drawCoins puts the coins above
        // the paths later.
        default:
            break;
        }
    }
}

void drawHole(cairo_t* cr)
{
    const MapPoint hole = mapPoint(holeX, holeZ);
    // The disc is to scale, its radius converted from course units, while the flag below has a
    // fixed size in pixels.
    cairo_arc(cr, hole.x, hole.y, holeRadius * mapScale, 0, 2 * M_PI);
    setColour(cr, ink);
    cairo_fill_preserve(cr);
    setColour(cr, white);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // the flagstick leaning away, its flag
    cairo_move_to(cr, hole.x, hole.y);
    // Cairo's y grows downwards, so subtracting from it moves up the map.
    cairo_line_to(cr, hole.x + 8, hole.y - 34);
    setColour(cr, ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, hole.x + 8, hole.y - 34);
    cairo_line_to(cr, hole.x + 28, hole.y - 27);
    cairo_line_to(cr, hole.x + 6, hole.y - 22);
    cairo_close_path(cr);
    setColour(cr, materialColour(redMaterial));
    cairo_fill(cr);
}

// The point (x, y) is the left end of the text's baseline, not its top corner. Font, size and
// colour are set on each call, so nothing hangs on what was written before.
void showText(cairo_t* cr, double x, double y, const std::string& text, double size, bool bold = false,
              const MapColour& colour = ink)
{
    cairo_select_font_face(cr, fontFamily, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    setColour(cr, colour);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// A stroke's number in a disc of its colour, centred on (x, y).
void drawNumberDisc(cairo_t* cr, double x, double y, int number, const MapColour& colour)
{
    // Showing text leaves a current point behind, and cairo_arc would draw a line from it to the
    // circle; a new sub-path prevents that.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, labelRadius, 0, 2 * M_PI);
    setColour(cr, colour);
    cairo_fill_preserve(cr);
    setColour(cr, white);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const std::string text = std::to_string(number);
    cairo_select_font_face(cr, fontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Two digits get a smaller size to fit the same disc.
    cairo_set_font_size(cr, number < 10 ? 13 : 11);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Weighs the channels by how bright they look. The yellow (0.95, 0.85, 0.10) comes to about
    // 0.80 and gets dark digits; the orange (1.00, 0.50, 0.05) comes to about 0.60 and keeps white
    // ones.
    const bool bright = 0.3 * colour.red + 0.59 * colour.green + 0.11 * colour.blue > 0.65;   // the yellow
    setColour(cr, bright ? ink : white);
    // Centres the inked box rather than the text's origin. For x = 100, a bearing of 1 and a width
    // of 8 the text starts at 95, so its ink runs from 96 to 104.
    cairo_move_to(cr, x - extents.x_bearing - extents.width / 2, y - extents.y_bearing - extents.height / 2);
    cairo_show_text(cr, text.c_str());
}

// A coin still on the course is faded with a thin white ring; a taken one is solid with a thicker
// dark ring.
void drawCoinDisc(cairo_t* cr, double x, double y, int index, bool taken)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
    setColour(cr, materialColour(coinMaterial(index)), taken ? 1 : 0.55);
    cairo_fill_preserve(cr);
    setColour(cr, taken ? ink : white);
    cairo_set_line_width(cr, taken ? 2.5 : 1.5);
    cairo_stroke(cr);
}

// The marks: a circle for the water, a square for out of bounds, each with a cross; a
// triangle pointing down where the windmill caught the ball, up where it threw it.
void drawMark(cairo_t* cr, MapEvent::Kind kind, double x, double y)
{
    constexpr double r = 9;
    // Drops any current point left by earlier text, which the circle would otherwise be joined to.
    cairo_new_path(cr);
    switch (kind) {
    case MapEvent::Kind::water:
    case MapEvent::Kind::outOfBounds:
        if (kind == MapEvent::Kind::water)
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        else
            cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r);
        setColour(cr, white);
        cairo_fill_preserve(cr);
        setColour(cr, penaltyRed);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // The arms reach 4.5 pixels each way, about 6.4 along the diagonal, so the cross stays
        // inside the circle of radius 9.
        cairo_move_to(cr, x - r / 2, y - r / 2);
        cairo_line_to(cr, x + r / 2, y + r / 2);
        cairo_move_to(cr, x + r / 2, y - r / 2);
        cairo_line_to(cr, x - r / 2, y + r / 2);
        cairo_stroke(cr);
        break;
    case MapEvent::Kind::windmillCapture:
    case MapEvent::Kind::windmillThrow: {
        // With y growing downwards, a positive tip puts the point below the base: a capture has
        // its base at y - 9 and its point at y + 9, and a throw is the reverse.
        const double tip = kind == MapEvent::Kind::windmillCapture ? r : -r;
        cairo_move_to(cr, x - r, y - tip);
        cairo_line_to(cr, x + r, y - tip);
        cairo_line_to(cr, x, y + tip);
        cairo_close_path(cr);
        setColour(cr, kind == MapEvent::Kind::windmillCapture ? ink : white);
        cairo_fill_preserve(cr);
        setColour(cr, ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    }
    case MapEvent::Kind::coin:
        break;
    }
}

// Each piece of the path as one run of lines, all of a stroke's pieces in one path; points
// closer than a pixel to the one before are left out, the last point never.
void drawStrokePath(cairo_t* cr, const StrokePath& stroke, const MapColour& colour)
{
    // Every piece begins with its own move, so no line bridges the gap between two pieces.
    for (const auto& piece : stroke.pieces) {
        MapPoint last{};
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const MapPoint p = mapPoint(piece[i].x, piece[i].z);
            if (i == 0) {
                cairo_move_to(cr, p.x, p.y);
            } else if (i + 1 == piece.size() || std::hypot(p.x - last.x, p.y - last.y) >= 1) {
                cairo_line_to(cr, p.x, p.y);
            } else {
                continue;
            }
            // Holds the last point drawn, not the last one looked at, so slow movement adds up:
            // with points at 0, 0.4, 0.8 and 1.2 pixels, the one at 1.2 is drawn.
            last = p;
        }
    }
    setColour(cr, colour);
    cairo_set_line_width(cr, strokeLineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The ball's way inside the windmill, from the capture to the throw, as a row of dots.
void drawCarry(cairo_t* cr, const MapPoint& from, const MapPoint& to, const MapColour& colour)
{
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // At least one interval, so that the division below holds when both ends are less than 8
    // pixels apart. A way of 50 pixels gets 6 intervals and, with both ends included, 7 dots.
    const int dots = std::max(1, int(length / 8));
    for (int i = 0; i <= dots; ++i) {
        // Without a new sub-path for each dot, lines would join the circles and the fill would
        // take in the space between them.
        cairo_new_sub_path(cr);
        cairo_arc(cr, from.x + (to.x - from.x) * i / dots, from.y + (to.y - from.y) * i / dots, 2, 0, 2 * M_PI);
    }
    setColour(cr, colour);
    cairo_fill(cr);
}

// Turns a stroke's number into its place in the list, which strokeColour needs, or -1 if it isn't
// listed. Callers raise -1 to 0, so such an event takes the first stroke's colour.
int strokeOrder(const StrokeMap& map, int number)
{
    for (std::size_t i = 0; i < map.strokes.size(); ++i)
        if (map.strokes[i].number == number)
            return int(i);
    return -1;
}

// The number discs at the strokes' starts, each moved round its start until it covers no
// other, with a thin line back to the start when it had to move.
void drawStrokeNumbers(cairo_t* cr, const StrokeMap& map)
{
    // Centres of the discs drawn so far. Strokes are placed in list order, so a later number gives
    // way to an earlier one.
    std::vector<MapPoint> placed;
    for (std::size_t i = 0; i < map.strokes.size(); ++i) {
        const StrokePath& stroke = map.strokes[i];
        if (stroke.pieces.empty() || stroke.pieces.front().empty())
            continue;
        const Vec3 start = stroke.pieces.front().front();
        const MapPoint at = mapPoint(start.x, start.z);
        MapPoint spot = at;
        // Tries the start itself, then eight directions on each wider ring. If all 64 tries fail,
        // the last spot is used although it overlaps another disc.
        for (int attempt = 0; attempt < 64; ++attempt) {
            const double ring = 2 * labelRadius + 3;
            // Integer division gives the ring: tries 1 to 8 lie 25 pixels out, tries 9 to 16 lie
            // 50.
            const double distance = attempt == 0 ? 0 : ring * (1 + (attempt - 1) / 8);
            // Begins straight above the start and goes clockwise by 45 degrees, so try 3 is to the
            // right. For try 0 the angle has no effect, as the distance is 0.
            const double angle = -M_PI / 2 + (attempt - 1) % 8 * (M_PI / 4);
            spot = {at.x + distance * std::cos(angle), at.y + distance * std::sin(angle)};
            const bool free = std::none_of(placed.begin(), placed.end(), [&](MapPoint p) {
                return std::hypot(p.x - spot.x, p.y - spot.y) < 2 * labelRadius + 1;
            });
            if (free)
                break;
        }
        const MapColour colour = strokeColour(int(i));
        // The exact comparison works because try 0 adds exactly zero. The line is drawn before the
        // disc, which then covers its end.
        if (spot.x != at.x || spot.y != at.y) {
            cairo_move_to(cr, at.x, at.y);
            cairo_line_to(cr, spot.x, spot.y);
            setColour(cr, colour);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        drawNumberDisc(cr, spot.x, spot.y, stroke.number, colour);
        placed.push_back(spot);
    }
}

void drawEvents(cairo_t* cr, const StrokeMap& map)
{
    // Pairs a throw with the latest capture listed before it, so the events must be in the order
    // they happened. A throw with no capture before it gets no dots.
    const MapEvent* capture = nullptr;
    for (const MapEvent& event : map.events) {
        if (event.kind == MapEvent::Kind::windmillCapture)
            capture = &event;
        if (event.kind == MapEvent::Kind::windmillThrow && capture)
            drawCarry(cr, mapPoint(capture->where.x, capture->where.z), mapPoint(event.where.x, event.where.z),
                      strokeColour(std::max(0, strokeOrder(map, event.stroke))));
    }
    // A second pass, so that no row of dots runs over a mark.
    for (const MapEvent& event : map.events) {
        const MapPoint p = mapPoint(event.where.x, event.where.z);
        drawMark(cr, event.kind, p.x, p.y);
    }
}

// Returns the first event that took this coin, or null while it is untaken. The pointer leads into
// map.events and is valid only as long as that list is unchanged.
const MapEvent* coinTaken(const StrokeMap& map, int index)
{
    for (const MapEvent& event : map.events)
        if (event.kind == MapEvent::Kind::coin && event.coin == index)
            return &event;
    return nullptr;
}

// The coins where they stand, each taken one ringed in black with its stroke's number beside.
void drawCoins(cairo_t* cr, const Course& course, const StrokeMap& map)
{
    for (const auto& object : course.objects) {
        if (object->kindTag != coinKindTag)
            continue;
        // The place comes from the object, not the event, so taken and untaken coins alike are
        // shown where they stand.
        const MapPoint p = mapPoint(object->position.x, object->position.z);
        const MapEvent* taken = coinTaken(map, object->index);
        drawCoinDisc(cr, p.x, p.y, object->index, taken != nullptr);
        if (taken)
            drawNumberDisc(cr, p.x + 20, p.y - 14, taken->stroke, strokeColour(std::max(0, strokeOrder(map, taken->stroke))));
    }
}

// The slight transparency lets whatever was painted beneath show faintly through the panel.
void drawPanel(cairo_t* cr, double left, double top, double right, double bottom)
{
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// What the legend says about a stroke: its penalties, coins and the windmill.
std::string strokeNotes(const StrokeMap& map, int number)
{
    // In the order of coinPlaces, which the coin's index counts through.
    const char* const coinNames[] = {"red", "green", "blue"};
    std::string notes;
    // Puts a comma only between notes, giving for example "windmill, red coin".
    const auto add = [&](const std::string& note) { notes += (notes.empty() ? "" : ", ") + note; };
    for (const MapEvent& event : map.events) {
        if (event.stroke != number)
            continue;
        switch (event.kind) {
        case MapEvent::Kind::water: add("water +1"); break;
        case MapEvent::Kind::outOfBounds: add("off the course +1"); break;
        // The remainder keeps an index of 3 or more within the three names.
        case MapEvent::Kind::coin: add(std::string(coinNames[event.coin % 3]) + " coin"); break;
        case MapEvent::Kind::windmillCapture: add("windmill"); break;
        // The capture has already noted the windmill, so the throw adds nothing.
        case MapEvent::Kind::windmillThrow: break;
        }
    }
    // Holing out ends the game, so only the last stroke can have done it.
    if (map.holedOut && !map.strokes.empty() && map.strokes.back().number == number)
        add("in the hole");
    return notes;
}

void drawStrokesLegend(cairo_t* cr, const StrokeMap& map)
{
    constexpr int rowsPerColumn = 10;
    constexpr double rowHeight = 38;
    constexpr double columnWidth = 340;
    // At least one row leaves room for "none played"; beyond ten strokes the list goes on in the
    // next column, so the panel stops growing. Three strokes make it 52 + 3 * 38 = 166 pixels
    // high.
    const int rows = std::clamp(int(map.strokes.size()), 1, rowsPerColumn);
    drawPanel(cr, strokesPanelLeft, strokesPanelTop, strokesPanelRight, strokesPanelTop + 52 + rows * rowHeight);
    showText(cr, strokesPanelLeft + 20, strokesPanelTop + 34, "Strokes", 20, true);
    if (map.strokes.empty())
        showText(cr, strokesPanelLeft + 20, strokesPanelTop + 72, "none played", 15);
    for (std::size_t i = 0; i < map.strokes.size(); ++i) {
        // The quotient picks the column and the remainder the row: i = 12 goes to column 1, row 2,
        // at x = 894 and y = 168.
        const double x = strokesPanelLeft + 34 + int(i) / rowsPerColumn * columnWidth;
        const double y = strokesPanelTop + 72 + int(i) % rowsPerColumn * rowHeight;
        const MapColour colour = strokeColour(int(i));
        // The bar is centred on y, like the disc that is then drawn over its left end.
        cairo_rectangle(cr, x, y - 2.5, 28, 5);
        setColour(cr, colour);
        cairo_fill(cr);
        drawNumberDisc(cr, x, y, map.strokes[i].number, colour);
        showText(cr, x + 38, y + 5, strokeNotes(map, map.strokes[i].number), 14);
    }
}

std::string totals(const StrokeMap& map)
{
    int penalties = 0;
    // Counts the penalties from the events, each true comparison adding 1. Seven strokes with two
    // penalties and one coin read "7 strokes (2 penalties), 1 of 3 coins".
    for (const MapEvent& event : map.events)
        penalties += event.kind == MapEvent::Kind::water || event.kind == MapEvent::Kind::outOfBounds;
    std::string text = std::to_string(map.strokeCount) + (map.strokeCount == 1 ? " stroke" : " strokes");
    if (penalties > 0)
        text += " (" + std::to_string(penalties) + (penalties == 1 ? " penalty)" : " penalties)");
    return text + ", " + std::to_string(map.coinsCollected) + " of 3 coins";
}

void drawKey(cairo_t* cr, const Course& course, const StrokeMap& map)
{
    drawPanel(cr, keyPanelLeft, keyPanelTop, keyPanelRight, keyPanelBottom);
    const double left = keyPanelLeft + 20;
    // The baseline of the next row. Each row moves it on, so the order of the calls is the layout.
    // With three coins the last mark's baseline lands at 952, just inside the panel's bottom at
    // 980; an added row needs a taller panel.
    double y = keyPanelTop + 40;
    const auto line = [&](const std::string& text, double size, bool bold, double below) {
        showText(cr, left, y, text, size, bold);
        y += below;
    };
    line("Pelmora Golf", 28, true, 24);
    line("the ball's path through every stroke", 15, false, 40);
    line("The ending", 18, true, 24);
    line(map.ending, 15, false, 22);
    line(totals(map), 15, false, 40);

    line("Coins", 18, true, 26);
    for (const auto& object : course.objects) {
        if (object->kindTag != coinKindTag)
            continue;
        const MapEvent* taken = coinTaken(map, object->index);
        // The 5 pixels lift the disc from the baseline to about the middle of the letters.
        drawCoinDisc(cr, left + 12, y - 5, object->index, taken != nullptr);
        showText(cr, left + 34, y, taken ? "taken in stroke " + std::to_string(taken->stroke) : "not taken", 15);
        y += 26;
    }

    y += 14;
    line("Marks", 18, true, 26);
    const struct {
        MapEvent::Kind kind;
        const char* text;
    } marks[] = {
        {MapEvent::Kind::water, "in the water: a penalty stroke, back to the tee"},
        {MapEvent::Kind::outOfBounds, "off the course: a penalty stroke, back to the tee"},
        {MapEvent::Kind::windmillCapture, "caught by the windmill"},
        {MapEvent::Kind::windmillThrow, "thrown by the windmill"},
    };
    for (const auto& mark : marks) {
        drawMark(cr, mark.kind, left + 12, y - 5);
        showText(cr, left + 34, y, mark.text, 14);
        y += 26;
    }
}

}  // namespace

MapPoint mapPoint(double x, double z)
{
    return {mapMargin + (x - courseLeft) * mapScale, mapMargin + (z - courseTop) * mapScale};
}

// The colours repeat after ten strokes, so order 11 gets the same as 1. Adding count before the
// second remainder brings a negative order into range: -1 becomes 9.
MapColour strokeColour(int order)
{
    static const MapColour colours[] = {
        {0.84, 0.15, 0.16}, {0.12, 0.35, 0.85}, {1.00, 0.50, 0.05}, {0.58, 0.25, 0.74}, {0.00, 0.70, 0.80},
        {0.89, 0.30, 0.65}, {0.50, 0.30, 0.20}, {0.20, 0.20, 0.20}, {0.95, 0.85, 0.10}, {0.05, 0.10, 0.45},
    };
    constexpr int count = sizeof colours / sizeof colours[0];
    return colours[((order % count) + count) % count];
}

void drawStrokeMap(cairo_t* cr, const StrokeMap& map)
{
    // the objects as the game left them, or as the hole lays them out for a map of no game
    const Course course = map.course.objects.empty() ? freshGame().course : map.course;
    // The background must come first, because the ground's pixels beyond the course are
    // transparent and let it show.
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.93);
    cairo_paint(cr);
    const SurfacePointer ground = paintGround(course);
    // The raster has one sample per map pixel, so it is laid at the origin without scaling.
    cairo_set_source_surface(cr, ground.get(), 0, 0);
    cairo_paint(cr);
    drawStrokesLegend(cr, map);   // beneath the paths, which may cross the empty corners
    drawKey(cr, course, map);

    drawCourseObjects(cr, course);
    drawHole(cr);
    for (std::size_t i = 0; i < map.strokes.size(); ++i)
        drawStrokePath(cr, map.strokes[i], strokeColour(int(i)));
    drawEvents(cr, map);
    drawCoins(cr, course, map);
    // Last of all, so that no path, mark or coin hides a stroke's number.
    drawStrokeNumbers(cr, map);
}

}  // namespace pelmora
