#include "controls/camera.h"

#include "controls/putter.h"
#include "game/game_state.h"
#include "math/vec3.h"

namespace pelmora {

Camera camera;
bool zoomHeld = false;
double zoomVelX = 0.0;
double zoomVelY = 0.0;

Camera::Camera() : distance(2.0) {}

void Camera::updateDistance()
{
    if (ballMoving)
        zoomHeld = false;
    const double velX = zoomHeld ? zoomVelX : ballVelX;
    const double velY = zoomHeld ? zoomVelY : ballVelY;
    const double target = length3(velX, velY, ballVelZ) * 100.0 + 0.6;
    distance = (target - distance) * 0.1 + distance;
}

namespace {

void holdZoom()
{
    if (zoomHeld)
        return;
    zoomHeld = true;
    zoomVelX = ballVelX;
    zoomVelY = ballVelY;
}

}  // namespace

// The zoom works through a velocity the camera's distance follows; the ball never sees it.
void specialKey(int key, int, int)
{
    if (ballMoving)
        return;
    if (key == keyUp || key == keyDown || key == keyF10)
        holdZoom();
    switch (key) {
    case keyLeft:
        cameraAngle -= keyTurn;
        putterAngle -= keyTurn;
        break;
    case keyRight:
        cameraAngle += keyTurn;
        putterAngle += keyTurn;
        break;
    case keyUp:
        if (zoomVelX > 0.0)
            zoomVelX -= 0.003;
        break;
    case keyDown:
        zoomVelX += 0.003;
        break;
    case keyF10:
        zoomVelY += 0.005;
        break;
    default:
        break;
    }
}

}  // namespace pelmora
