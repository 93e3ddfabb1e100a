#include "physics/ball_motion.h"

#include "game/game_state.h"
#include "math/rotation_matrix.h"
#include "math/vec3.h"
#include "physics/course_surface.h"

namespace pelmora {

double gravity = 0.00015;
double restitution = 0.4;
double contactSpeed = 0.0004;
double rollingFriction = 2.5e-05;
double stopSpeed = 0.0008;

namespace {

constexpr double teeX = 0.75;
constexpr double teeZ = 0.0;
constexpr double restartSpeed = 0.0001;   // per axis, so a returned ball settles once more

// Below −7.0 the ball has left the course: back to the tee with a penalty stroke.
void returnToTee()
{
    ballX = teeX;
    ballZ = teeZ;
    ballY = courseHeight(teeX, teeZ);
    ballVelZ = restartSpeed;
    ballVelY = restartSpeed;
    ballVelX = restartSpeed;
    strokeCount += 1;
    endStroke();
    ballMoving = true;
}

// Snap to the ground, pull down the slope, rebound, rub, and test for rest.
// Returns false when steep ground drops the ball instead (no spin, no move this step).
bool rollOnGround(double ground)
{
    ballY = ground;
    computeSurfaceNormal(ballX, ballZ);
    const double nx = surfaceNormalX;
    const double ny = surfaceNormalY;
    const double nz = surfaceNormalZ;
    if (ny < 0.1) {
        ballY -= 0.05;   // falls into the band below the surface: airborne next step
        return false;
    }

    double approach = -(ballVelX * nx + ballVelY * ny + ballVelZ * nz);
    const double bounce = (1.0 + restitution) * approach;
    if (approach < contactSpeed)
        approach = 0.0;

    const double k = ny * gravity;
    const double gx = k * nx;
    const double gy = k * ny - gravity;
    const double gz = k * nz;

    double wx = approach * nx + ballVelX;
    double wy = approach * ny + ballVelY;
    double wz = approach * nz + ballVelZ;
    if (wx != 0.0 || wy != 0.0 || wz != 0.0)   // a zero slide has no direction: no friction
        setLength3(&wx, &wy, &wz, rollingFriction);

    ballVelX += gx;
    ballVelY += gy;
    ballVelZ += gz;
    ballVelX -= wx;
    ballVelY -= wy;
    ballVelZ -= wz;
    ballVelX += bounce * nx;
    ballVelY += bounce * ny;
    ballVelZ += bounce * nz;

    ballSpeed = length3(ballVelX, ballVelY, ballVelZ);
    if (ballSpeed < stopSpeed && approach == 0.0 && ny > 0.98)
        endStroke();
    else
        ballMoving = true;
    rollStep = ballSpeed / ballRadius;
    return true;
}

void flyThroughAir()
{
    if (ballY < courseHeight(ballX, ballZ) && length2(ballX - holeX, ballZ - holeZ) < holeRadius)
        ballInHole = true;
    if (!skipGravityOnce) {
        ballVelY = ballVelY - gravity;
        ballSpeed = length3(ballVelX, ballVelY, ballVelZ);
    } else {
        skipGravityOnce = false;
    }
}

// The ball rolls about the horizontal axis across its motion, half a roll step per step.
void spinAndMove()
{
    premultiplyRotation(ballOrientation, float(radToDeg(rollStep) / 2.0),
                        float(ballVelZ), 0.0f, float(-ballVelX));
    ballX += ballVelX;
    ballY += ballVelY;
    ballZ += ballVelZ;
}

}  // namespace

void advanceBall()
{
    if (ballY < -7.0) {
        returnToTee();
        return;
    }
    // a ball falling into the cup passes the floor in its last step and is caught here
    if (ballY < courseHeight(ballX, ballZ) - holeDepth && ballInHole)
        holeOut();

    const double ground = surfaceHeight(ballX, ballZ);
    if (ground - 0.05 < ballY && ballY <= ground) {
        if (!rollOnGround(ground))
            return;
    } else {
        flyThroughAir();
    }
    spinAndMove();
}

}  // namespace pelmora
