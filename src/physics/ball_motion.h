// physics/ball_motion.h — one step of the rolling ball over the course surface.
#pragma once

namespace pelmora {

extern double gravity;          // downward velocity gained per step; water lowers it
extern double restitution;      // share of the approach speed that comes back as rebound
extern double contactSpeed;     // approach speeds below this count as resting contact
extern double rollingFriction;  // fixed speed lost per step against the sliding direction
extern double stopSpeed;        // a resting-contact ball on level ground slower than this stops

constexpr double groundBand = 0.05;    // a ball this little below the ground is on it
constexpr double returnDepth = -7.0;   // a ball below this has left the course: back to the tee

// A ball that stays within standstillReach of one place for standstillStretch physics steps
// has come to rest there, level ground or not (pressed into a corner on a slope, it would
// rock for ever).
constexpr double standstillReach = 0.005;
constexpr int standstillStretch = 1000;

void advanceBall();             // the physics step: called by the frame driver while the ball moves

// The ball lies below the ground by more than the ground band, other than by falling off the
// steep edge of the area it was over at the step before (at fromX, fromZ): what a step may
// never leave it at.
bool ballUnderTheGround(double fromX, double fromZ);

}  // namespace pelmora
