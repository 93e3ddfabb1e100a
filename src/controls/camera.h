// controls/camera.h — the camera orbiting the ball, and the arrow keys that turn and zoom it.
#pragma once

#include "game/putter_state.h"

namespace pelmora {

// The window toolkit's special-key codes.
constexpr int keyF10 = 10;
constexpr int keyLeft = 100;
constexpr int keyUp = 101;
constexpr int keyRight = 102;
constexpr int keyDown = 103;

constexpr double keyTurn = 0.1;   // radians a left or right key turns the camera and the aim

class Camera {
public:
    Camera();
    void updateDistance();   // once per drawn frame: a tenth of the way to the ball-speed target

    double eyeX = 0.0;       // eye position, written by the frame each frame
    double eyeY = 0.0;
    double eyeZ = 0.0;
    double distance;         // orbit distance, course units
};

extern Camera camera;

// The zoom keys change a velocity of the camera's own, never the ball's: from the first zoom
// key after the ball came to rest, the distance follows the resting ball's velocity as the keys
// have changed it, until the ball moves again.
extern bool zoomHeld;              // the zoom keys have been used since the ball last moved
extern double zoomVelX;            // the velocity the distance follows while zoomHeld
extern double zoomVelY;

void specialKey(int key, int x, int y);   // the window's special-key callback

}  // namespace pelmora
