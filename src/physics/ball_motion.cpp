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

// The ball dropped into the cup and has touched no ground outside it since.
bool ballInCup() { return ballInHole && insideCupDisc(ballX, ballZ); }

// Below returnDepth the ball has left the course: back to the tee with a penalty stroke.
void returnToTee()
{
    ballX = teeX;
    ballZ = teeZ;
    ballY = courseHeight(teeX, teeZ);
    ballVelZ = restartSpeed;
    ballVelY = restartSpeed;
    ballVelX = restartSpeed;
    ballPlaced();
    strokeCount += 1;
    endStroke();
    ballMoving = true;
}

// The stroke is over: at rest on the cup's floor the ball has holed out.
void comeToRest()
{
    if (ballInCup())
        holeOut();
    endStroke();
}

// Snap to the ground, pull down the slope, rebound, rub, and test for rest.
// Returns false when steep ground drops the ball instead (no spin, no move this step).
bool rollOnGround(double ground)
{
    ballY = ground;
    if (!insideCupDisc(ballX, ballZ))
        ballInHole = false;   // on the ground outside the cup: whatever it crossed, it is out
    computeGroundNormal(ballX, ballZ);
    const double nx = surfaceNormalX;
    const double ny = surfaceNormalY;
    const double nz = surfaceNormalZ;
    if (ny < steepNormalY) {
        ballY -= groundBand;   // falls into the band below the surface: airborne next step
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
        comeToRest();
    else
        ballMoving = true;
    rollStep = ballSpeed / ballRadius;
    return true;
}

void flyThroughAir()
{
    if (ballY < courseHeight(ballX, ballZ) && insideCupDisc(ballX, ballZ))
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
    ballPlaced();   // the step's path starts here
    premultiplyRotation(ballOrientation, float(radToDeg(rollStep) / 2.0),
                        float(ballVelZ), 0.0f, float(-ballVelX));
    ballX += ballVelX;
    ballY += ballVelY;
    ballZ += ballVelZ;
}

// Turns the ball's speed along the unit horizontal normal (nx, nz) back, as a wall does.
void bounceHorizontally(double nx, double nz)
{
    const double towards = ballVelX * nx + ballVelZ * nz;
    if (towards < 0.0) {
        ballVelX -= (1.0 + restitution) * towards * nx;
        ballVelZ -= (1.0 + restitution) * towards * nz;
    }
}

bool underTheGround() { return ballY < surfaceHeight(ballX, ballZ) - groundBand && !ballInCup(); }

// A step that carried the ball under the ground does not leave it there. Out of the cup,
// the cup's wall holds it in: it bounces back and drops on inside. Into another area, it
// has run into the step up from the start square to the strip (or come from under the
// course): that step is a wall, and the ball bounces back off it. Within one area it has
// met rising ground (a ripple, a slope) and is lifted onto it, except on the steep edge
// where the design lets it fall off.
void keepOutOfTheGround(double fromX, double fromZ)
{
    if (!underTheGround())
        return;
    const CourseArea fromArea = courseArea(fromX, fromZ);
    if (ballInHole && insideCupDisc(fromX, fromZ)) {
        double nx = holeX - fromX;   // inwards, from the wall to the centre
        double nz = holeZ - fromZ;
        if (nx != 0.0 || nz != 0.0)
            normalize2(&nx, &nz);
        bounceHorizontally(nx, nz);
        ballX = fromX;
        ballZ = fromZ;
    } else if (courseArea(ballX, ballZ) != fromArea) {
        // the areas' edges run along x or z: whichever move alone leaves the area meets the wall
        if (courseArea(ballX, fromZ) != fromArea)
            bounceHorizontally(ballX < fromX ? 1.0 : -1.0, 0.0);
        else
            bounceHorizontally(0.0, ballZ < fromZ ? 1.0 : -1.0);
        ballX = fromX;
        ballZ = fromZ;
    }
    if (underTheGround() && !steepGround(ballX, ballZ))
        ballY = surfaceHeight(ballX, ballZ);
}

// Counts the steps the ball stays near one place; a long enough stay ends the stroke.
void restIfStandingStill()
{
    if (!ballMoving)
        return;   // the stop test has ended the stroke already
    if (standstillSteps == 0 ||
        length3(ballX - standstillX, ballY - standstillY, ballZ - standstillZ) > standstillReach) {
        standstillX = ballX;
        standstillY = ballY;
        standstillZ = ballZ;
        standstillSteps = 1;
    } else if (++standstillSteps >= standstillStretch) {
        comeToRest();
    }
}

}  // namespace

bool ballUnderTheGround(double fromX, double fromZ)
{
    if (ballY >= surfaceHeight(ballX, ballZ) - groundBand)
        return false;
    return !steepGround(ballX, ballZ) || courseArea(ballX, ballZ) != courseArea(fromX, fromZ);
}

void advanceBall()
{
    if (ballY < returnDepth) {
        returnToTee();
        return;
    }
    // a ball falling into the cup passes the floor in its last step and is caught here
    if (ballInCup() && ballY < cupFloor())
        holeOut();

    const double ground = surfaceHeight(ballX, ballZ);
    if (ground - groundBand < ballY && ballY <= ground) {
        if (!rollOnGround(ground))
            return;
    } else {
        flyThroughAir();
    }
    const double fromX = ballX;
    const double fromZ = ballZ;
    spinAndMove();
    keepOutOfTheGround(fromX, fromZ);
    restIfStandingStill();
}

}  // namespace pelmora
