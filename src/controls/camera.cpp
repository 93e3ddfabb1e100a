/*
 * Zoom keys edit a held copy of the ball's velocity, whose length updateCameraDistance eases the
 * distance towards until the ball moves and its own velocity counts again.
 */
#include "controls/camera.h"

#include "math/vec3.h"

namespace pelmora {

void updateCameraDistance(CameraState& camera, const Ball& ball)
{
    if (ball.moving)
        camera.zoomHeld = false;
    const double velX = camera.zoomHeld ? camera.zoomVelX : ball.velX;
    const double velY = camera.zoomHeld ? camera.zoomVelY : ball.velY;
    // From a zero velocity the target is 0.6; one press of down makes it 0.003 * 100 + 0.6 = 0.9.
    const double target = length3(velX, velY, ball.velZ) * 100.0 + 0.6;
    camera.distance = (target - camera.distance) * 0.1 + camera.distance;
}

namespace {

// Copies the velocity on the first zoom key only, so later presses add up instead of starting
// over.
void holdZoom(GameState& game)
{
    if (game.camera.zoomHeld)
        return;
    game.camera.zoomHeld = true;
    game.camera.zoomVelX = game.ball.velX;
    game.camera.zoomVelY = game.ball.velY;
}

}  // namespace

// The zoom works through a velocity the camera's distance follows; the ball never sees it.
void specialKey(GameState& game, int key)
{
    if (game.ball.moving)
        return;
    if (key == keyUp || key == keyDown || key == keyF10)
        holdZoom(game);
    switch (key) {
    case keyLeft:
        game.camera.angle -= keyTurn;
        game.putter.angle -= keyTurn;
        break;
    case keyRight:
        game.camera.angle += keyTurn;
        game.putter.angle += keyTurn;
        break;
    case keyUp:
        // The length ignores sign, so going further below zero would zoom out again.
        if (game.camera.zoomVelX > 0.0)
            game.camera.zoomVelX -= 0.003;
        break;
    case keyDown:
        game.camera.zoomVelX += 0.003;
        break;
    case keyF10:
        game.camera.zoomVelY += 0.005;
        break;
    default:
        break;
    }
}

}  // namespace pelmora
