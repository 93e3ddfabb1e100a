/*
 * Moves the ball with its step's start; putting it on the tee also resets its velocity but leaves
 * its flags alone.
 */
#include "game/ball.h"

namespace pelmora {

void Ball::place(double atX, double atY, double atZ)
{
    x = atX;
    y = atY;
    z = atZ;
    startStep();
}

void Ball::putOnTee(double atY)
{
    place(teeX, atY, teeZ);
    velX = restartSpeed;
    velY = restartSpeed;
    velZ = restartSpeed;
}

void Ball::startStep()
{
    stepStartX = x;
    stepStartY = y;
    stepStartZ = z;
}

}  // namespace pelmora
