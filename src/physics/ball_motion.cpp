#include "physics/ball_motion.h"

#include "math/rotation_matrix.h"
#include "math/vec3.h"
#include "physics/course_surface.h"

namespace pelmora {

namespace {

// The ball dropped into the cup and has touched no ground outside it since.
bool ballInCup(const Ball& ball) { return ball.inHole && insideCupDisc(ball.x, ball.z); }

// Below returnDepth the ball has left the course: back to the tee with a penalty stroke.
void returnToTee(GameState& game)
{
    game.ball.putOnTee(courseHeight(teeX, teeZ));
    game.strokeCount += 1;
    endStroke(game);
    if (!game.ended())
        game.ball.moving = true;
}

// The stroke is over: at rest on the cup's floor the ball has holed out.
void comeToRest(GameState& game)
{
    if (ballInCup(game.ball))
        holeOut(game);
    else
        endStroke(game);
}

// Snap to the ground, pull down the slope, rebound, rub, and test for rest.
// Returns false when steep ground drops the ball instead (no spin, no move this step).
bool rollOnGround(GameState& game, double ground)
{
    game.ball.y = ground;
    if (!insideCupDisc(game.ball.x, game.ball.z))
        game.ball.inHole = false;   // on the ground outside the cup: whatever it crossed, it is out
    game.surfaceNormal = groundNormal(game.ball.x, game.ball.z);
    const double nx = game.surfaceNormal.x;
    const double ny = game.surfaceNormal.y;
    const double nz = game.surfaceNormal.z;
    if (ny < steepNormalY) {
        game.ball.y -= groundBand;   // falls into the band below the surface: airborne next step
        return false;
    }

    double approach = -(game.ball.velX * nx + game.ball.velY * ny + game.ball.velZ * nz);
    const double bounce = (1.0 + restitution) * approach;
    if (approach < contactSpeed)
        approach = 0.0;

    const double k = ny * game.gravity;
    const double gx = k * nx;
    const double gy = k * ny - game.gravity;
    const double gz = k * nz;

    double wx = approach * nx + game.ball.velX;
    double wy = approach * ny + game.ball.velY;
    double wz = approach * nz + game.ball.velZ;
    if (wx != 0.0 || wy != 0.0 || wz != 0.0)   // a zero slide has no direction: no friction
        setLength3(&wx, &wy, &wz, rollingFriction);

    game.ball.velX += gx;
    game.ball.velY += gy;
    game.ball.velZ += gz;
    game.ball.velX -= wx;
    game.ball.velY -= wy;
    game.ball.velZ -= wz;
    game.ball.velX += bounce * nx;
    game.ball.velY += bounce * ny;
    game.ball.velZ += bounce * nz;

    game.ball.speed = length3(game.ball.velX, game.ball.velY, game.ball.velZ);
    if (game.ball.speed < stopSpeed && approach == 0.0 && ny > 0.98) {
        comeToRest(game);
        if (game.ended())
            return true;
    } else {
        game.ball.moving = true;
    }
    game.ball.rollStep = game.ball.speed / ballRadius;
    return true;
}

void flyThroughAir(GameState& game)
{
    if (game.ball.y < courseHeight(game.ball.x, game.ball.z) && insideCupDisc(game.ball.x, game.ball.z))
        game.ball.inHole = true;
    if (!game.ball.skipGravityOnce) {
        game.ball.velY = game.ball.velY - game.gravity;
        game.ball.speed = length3(game.ball.velX, game.ball.velY, game.ball.velZ);
    } else {
        game.ball.skipGravityOnce = false;
    }
}

// The ball rolls about the horizontal axis across its motion, half a roll step per step.
void spinAndMove(Ball& ball)
{
    ball.startStep();   // the step's path starts here
    premultiplyRotation(ball.orientation, float(radToDeg(ball.rollStep) / 2.0),
                        float(ball.velZ), 0.0f, float(-ball.velX));
    ball.x += ball.velX;
    ball.y += ball.velY;
    ball.z += ball.velZ;
}

// Turns the ball's speed along the unit horizontal normal (nx, nz) back, as a wall does.
void bounceHorizontally(Ball& ball, double nx, double nz)
{
    const double towards = ball.velX * nx + ball.velZ * nz;
    if (towards < 0.0) {
        ball.velX -= (1.0 + restitution) * towards * nx;
        ball.velZ -= (1.0 + restitution) * towards * nz;
    }
}

bool underTheGround(const Ball& ball) { return ball.y < surfaceHeight(ball.x, ball.z) - groundBand && !ballInCup(ball); }

// A step that carried the ball under the ground does not leave it there. Out of the cup,
// the cup's wall holds it in: it bounces back and drops on inside. Into another area, it
// has run into the step up from the start square to the strip (or come from under the
// course): that step is a wall, and the ball bounces back off it. Within one area it has
// met rising ground (a ripple, a slope) and is lifted onto it, except on the steep edge
// where it falls off.
void keepOutOfTheGround(Ball& ball, double fromX, double fromZ)
{
    if (!underTheGround(ball))
        return;
    const CourseArea fromArea = courseArea(fromX, fromZ);
    if (ball.inHole && insideCupDisc(fromX, fromZ)) {
        double nx = holeX - fromX;   // inwards, from the wall to the centre
        double nz = holeZ - fromZ;
        if (nx != 0.0 || nz != 0.0)
            normalize2(&nx, &nz);
        bounceHorizontally(ball, nx, nz);
        ball.x = fromX;
        ball.z = fromZ;
    } else if (courseArea(ball.x, ball.z) != fromArea) {
        // the areas' edges run along x or z: whichever move alone leaves the area meets the wall
        if (courseArea(ball.x, fromZ) != fromArea)
            bounceHorizontally(ball, ball.x < fromX ? 1.0 : -1.0, 0.0);
        else
            bounceHorizontally(ball, 0.0, ball.z < fromZ ? 1.0 : -1.0);
        ball.x = fromX;
        ball.z = fromZ;
    }
    if (underTheGround(ball) && !steepGround(ball.x, ball.z))
        ball.y = surfaceHeight(ball.x, ball.z);
}

// Counts the steps the ball stays near one place; a long enough stay ends the stroke.
void restIfStandingStill(GameState& game)
{
    if (!game.ball.moving)
        return;   // the stop test has ended the stroke already
    if (game.ball.standstillSteps == 0 ||
        length3(game.ball.x - game.ball.standstillX, game.ball.y - game.ball.standstillY, game.ball.z - game.ball.standstillZ) > standstillReach) {
        game.ball.standstillX = game.ball.x;
        game.ball.standstillY = game.ball.y;
        game.ball.standstillZ = game.ball.z;
        game.ball.standstillSteps = 1;
    } else if (++game.ball.standstillSteps >= standstillStretch) {
        comeToRest(game);
    }
}

}  // namespace

bool ballUnderTheGround(const Ball& ball, double fromX, double fromZ)
{
    if (ball.y >= surfaceHeight(ball.x, ball.z) - groundBand)
        return false;
    return !steepGround(ball.x, ball.z) || courseArea(ball.x, ball.z) != courseArea(fromX, fromZ);
}

void advanceBall(GameState& game)
{
    if (game.ball.y < returnDepth) {
        returnToTee(game);
        return;
    }
    // a ball falling into the cup passes the floor in its last step and is caught here
    if (ballInCup(game.ball) && game.ball.y < cupFloor()) {
        holeOut(game);
        return;
    }

    const double ground = surfaceHeight(game.ball.x, game.ball.z);
    if (ground - groundBand < game.ball.y && game.ball.y <= ground) {
        if (!rollOnGround(game, ground) || game.ended())
            return;
    } else {
        flyThroughAir(game);
    }
    const double fromX = game.ball.x;
    const double fromZ = game.ball.z;
    spinAndMove(game.ball);
    keepOutOfTheGround(game.ball, fromX, fromZ);
    restIfStandingStill(game);
}

}  // namespace pelmora
