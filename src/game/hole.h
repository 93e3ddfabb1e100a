// game/hole.h — the one hole: where the ball starts and where the cup is. The course's
// objects are laid out by course/course_layout.cpp, the ground by physics/course_surface.cpp.
#pragma once

namespace pelmora {

constexpr double teeX = 0.75;     // the ball's lowest point at the start and after a penalty
constexpr double teeZ = 0.0;
constexpr double holeX = -6.0;    // centre of the hole on the course plane
constexpr double holeZ = -4.0;

}  // namespace pelmora
