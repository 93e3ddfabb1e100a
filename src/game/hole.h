// game/hole.h — the one hole, described once: where the ball starts, where the cup is, the
// three areas of ground and the course's extent, and where each object stands, in the order
// the course lays them out (the walls first, then the windmill: the frame draws the objects
// that never move first). The ground's shape over each area is physics/course_surface.cpp's;
// how each object behaves is its own class's. A second hole would be a second description.
#pragma once

#include "math/vec3.h"

namespace pelmora {

constexpr double teeX = 0.75;     // the ball's lowest point at the start and after a penalty
constexpr double teeZ = 0.0;
constexpr double holeX = -6.0;    // centre of the hole on the course plane
constexpr double holeZ = -4.0;

// An area of ground, a rectangle on the course plane. Which area owns a shared edge is the
// ground's own rule (physics/course_surface.cpp).
struct Area {
    double minX, maxX, minZ, maxZ;
};
constexpr Area stripArea = {-4.0, -2.0, -2.0, 2.0};         // the level strip from the start to the green
constexpr Area startSquareArea = {-2.0, 2.0, -2.0, 2.0};    // the ridged square with the tee and the water
constexpr Area greenArea = {-8.0, -4.0, -6.0, -2.0};        // the rippled green with the hole
constexpr Area courseExtent = {-8.0, 2.0, -6.0, 2.0};       // all three: what the grid and the map cover

// The objects: fixed walls from corner a (their lower edge at a.y) to corner b (upper edge at b.y).
struct Span {
    Vec3 a, b;
};
constexpr Span walls[] = {
    // the start area, x −4 … 2 and z −2 … 2
    {{2, -10, 2}, {2, 0, -2}},
    {{2, -10, -2}, {-4, 0, -2}},
    {{-4, -10, -2}, {-4, 0, 2}},
    {{-4, -10, 2}, {2, 0, 2}},
    // the hole's area, x −8 … −4 and z −6 … −2
    {{-4, -10, -2}, {-8, 0, -2}},
    {{-8, -10, -2}, {-8, 0, -6}},
    {{-8, -10, -6}, {-4, 0, -6}},
    {{-4, -10, -6}, {-4, 0, -2}},
};
constexpr Vec3 windmillPlace = {-2.8, -0.15, -0.2};   // the house's centre at the corridor floor
constexpr Vec3 coinPlaces[] = {{0, -0.08, -1.2}, {0, -0.08, 1.2}, {-5.5, -0.23, -4.7}};   // red, green, blue
constexpr Span slidingBlocks[] = {   // slabs between the corners' x and z
    {{-0.1, -0.2, -0.1}, {0.1, 0.1, 0.1}},
    {{-0.1, -0.2, 1.7}, {0.1, 0.4, 1.7}},
    {{-0.1, -0.2, -1.7}, {0.1, 0.4, -1.7}},
};
constexpr Vec3 waterCorners[] = {{-2, -0.35, -2}, {2, -0.35, -2}, {2, -0.35, 2}, {-2, -0.35, 2}};

}  // namespace pelmora
