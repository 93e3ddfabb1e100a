// physics/ball_motion.h — one step of the rolling ball over the course surface.
#pragma once

namespace pelmora {

extern double gravity;          // downward velocity gained per step; water lowers it
extern double restitution;      // share of the approach speed that comes back as rebound
extern double contactSpeed;     // approach speeds below this count as resting contact
extern double rollingFriction;  // fixed speed lost per step against the sliding direction
extern double stopSpeed;        // a resting-contact ball on level ground slower than this stops

void advanceBall();             // the physics step: called by the frame driver while the ball moves

}  // namespace pelmora
