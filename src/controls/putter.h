// controls/putter.h — the mouse-driven putter: rotate mode aims, swing mode strikes.
#pragma once

#include "game/putter_state.h"

namespace pelmora {

// The window toolkit's mouse codes.
constexpr int leftButton = 0;
constexpr int middleButton = 1;
constexpr int rightButton = 2;
constexpr int buttonPressed = 0;
constexpr int buttonReleased = 1;

constexpr double strikeFactor = 31.0;          // ball speed per unit of the putter's angular speed
constexpr double pixelsPerLiftRadian = 200.0;  // pointer pixels of swing that change the lift one radian

void mouseButton(int button, int state, int x, int y);   // the window's mouse-button callback
void mouseMotion(int x, int y);                          // the window's drag callback
void movePutter(int x, int y);                           // one putter update for a pointer position

}  // namespace pelmora
