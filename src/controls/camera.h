// controls/camera.h — the camera orbiting the ball, and the arrow keys that turn and zoom it.
#pragma once

#include "game/game_state.h"

namespace pelmora {

// The window toolkit's special-key codes.
constexpr int keyF10 = 10;
constexpr int keyLeft = 100;
constexpr int keyUp = 101;
constexpr int keyRight = 102;
constexpr int keyDown = 103;

constexpr double keyTurn = 0.1;   // radians a left or right key turns the camera and the aim

// Once per drawn frame: the distance goes a tenth of the way to its ball-speed target.
void updateCameraDistance(CameraState& camera, const Ball& ball);

void specialKey(GameState& game, int key);   // an arrow key or F10: turns or zooms the camera

}  // namespace pelmora
