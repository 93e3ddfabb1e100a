// physics/ball_motion.h — one step of the rolling ball over the course surface.
#pragma once

namespace pelmora {

extern double gravity;          // downward velocity gained per step; water lowers it
extern double restitution;      // share of the approach speed that comes back as rebound
extern double contactSpeed;     // approach speeds below this count as resting contact
extern double rollingFriction;  // fixed speed lost per step against the sliding direction
extern double stopSpeed;        // a resting-contact ball on level ground slower than this stops

// A ball that stays within standstillReach of one place for standstillStretch physics steps
// has come to rest there, level ground or not (pressed into a corner on a slope, it would
// rock for ever).
constexpr double standstillReach = 0.005;
constexpr int standstillStretch = 1000;

void advanceBall();             // the physics step: called by the frame driver while the ball moves

}  // namespace pelmora
