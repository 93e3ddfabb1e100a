// controls/putter.h — the mouse-driven putter: rotate mode aims, swing mode strikes.
#pragma once

#include "game/game_state.h"

namespace pelmora {

// The window toolkit's mouse codes.
constexpr int leftButton = 0;
constexpr int middleButton = 1;
constexpr int rightButton = 2;
constexpr int buttonPressed = 0;
constexpr int buttonReleased = 1;

constexpr double strikeFactor = 31.0;          // ball speed per unit of the putter's angular speed
constexpr double pixelsPerLiftRadian = 200.0;  // pointer pixels of swing that change the lift one radian

void mouseButton(GameState& game, int button, int state, int x, int y);   // a mouse button pressed or released
void mouseMotion(GameState& game, int x, int y);                          // the pointer dragged
void movePutter(GameState& game, int x, int y);                           // one putter update for a pointer position

}  // namespace pelmora
