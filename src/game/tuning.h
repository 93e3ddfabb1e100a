// game/tuning.h — the numbers the game is tuned by: none of them changes while it plays.
// Lengths are course units (the ball's radius is 0.04), times are steps (260 a second in the
// window), speeds course units per step, angles radians. Each one is part of how every
// recorded game plays: change one and no recording replays as it was played.
#pragma once

#include "math/vec3.h"

namespace pelmora {

constexpr double ballRadius = 0.04;          // the ball's drawn radius; its position is its lowest point
constexpr int strokeLimit = 20;              // resting with this many strokes counted ends the game

constexpr double normalGravity = 0.00015;    // downward speed gained per step, per step; the water lowers it
constexpr double restitution = 0.4;          // share of the approach speed that comes back as rebound
constexpr double contactSpeed = 0.0004;      // per step: approach speeds below this are resting contact
constexpr double rollingFriction = 2.5e-05;  // per step: speed lost each step against the sliding direction
constexpr double stopSpeed = 0.0008;         // per step: a resting-contact ball on level ground slower stops

constexpr double holeRadius = 0.04 * 2.2;    // radius of the hole's disc, where the cup is cut
constexpr double holeDepth = 0.18;           // the cup's floor below the green at the hole's centre

constexpr double putterMaxLift = pi / 6;     // largest swing-back angle
constexpr double putterMinLift = pi / 100;   // smallest swing-back angle; reaching it strikes the ball
constexpr double putterRestLift = pi / 20;   // swing-back angle at rest and at the start of a swing

constexpr double gridStep = 0.1;             // spacing of the drawn course grid
constexpr double cupLipDepth = 0.012;        // the grass-coloured top of the cup wall, below the ground
constexpr double flagstickHeight = 1.8;      // the stick's length from the cup floor to the knob's centre

}  // namespace pelmora
