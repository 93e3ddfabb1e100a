// game/ball.h — the ball: where it is, how it moves and spins, and what holds it.
#pragma once

#include "game/hole.h"

namespace pelmora {

constexpr double restartSpeed = 0.0001;   // per axis, so that a ball put on the tee settles once more

struct Ball {
    // Puts the ball's lowest point at (x, y, z), not rolled there: the step's path starts and
    // ends here, so the next sweep sees no move. Whatever places the ball goes through it.
    void place(double atX, double atY, double atZ);
    void startStep();           // the step's path starts where the ball is now
    // Back on the tee at height atY, with the restart speed on every axis: the ball settles
    // there once more.
    void putOnTee(double atY);

    double x = teeX;            // the ball's lowest point, course units
    double y = 0.0;
    double z = teeZ;
    double velX = restartSpeed; // velocity, course units per step
    double velY = restartSpeed;
    double velZ = restartSpeed;
    double speed = 0.0;         // length of the velocity after the last step, stroke or bounce
    double rollStep = 0.01;     // rolling rate, speed / 0.04 radians per step
    float orientation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};   // accumulated spin, column-major

    bool moving = true;         // the ball rolls and the physics runs; clear, the putter has it
    bool inHole = false;        // the ball dropped into the cup; cleared on ground outside it
    bool heldByWindmill = false;   // the windmill carries the ball; no physics meanwhile
    bool skipGravityOnce = false;  // the next airborne step adds no gravity (set by a bounce)
    double standstillX = 0.0;   // where the ball has stayed close to since standstillSteps ago
    double standstillY = 0.0;
    double standstillZ = 0.0;
    int standstillSteps = 0;    // physics steps it has stayed there; 0 from each rest on
    double stepStartX = teeX;   // where the last physics step moved the ball from (its lowest point)
    double stepStartY = 0.0;
    double stepStartZ = teeZ;
};

}  // namespace pelmora
