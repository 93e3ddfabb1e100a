#include "controls/camera.h"

#include "controls/putter.h"
#include "game/game_state.h"
#include "math/vec3.h"

namespace pelmora {

Camera camera;

Camera::Camera() : distance(2.0) {}

void Camera::updateDistance()
{
    const double target = length3(ballVelX, ballVelY, ballVelZ) * 100.0 + 0.6;
    distance = (target - distance) * 0.1 + distance;
}

// The zoom works through the resting ball's velocity, which the camera's distance follows.
void specialKey(int key, int, int)
{
    if (ballMoving)
        return;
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
        if (ballVelX > 0.0)
            ballVelX -= 0.003;
        break;
    case keyDown:
        ballVelX += 0.003;
        break;
    case keyF10:
        ballVelY += 0.005;
        break;
    default:
        break;
    }
}

}  // namespace pelmora
