// controls/putter.h — the mouse-driven putter: rotate mode aims, swing mode strikes.
#pragma once

namespace pelmora {

// The window toolkit's mouse codes.
constexpr int leftButton = 0;
constexpr int middleButton = 1;
constexpr int rightButton = 2;
constexpr int buttonPressed = 0;
constexpr int buttonReleased = 1;

extern const double putterMaxLift;      // largest swing-back angle, 3.14159 / 6
extern const double putterMinLift;      // smallest swing-back angle; reaching it strikes the ball
extern const double putterRestLift;     // swing-back angle at rest and at the start of a swing

extern double putterMode;               // 0 idle, 1 rotating (left button), other non-zero swinging
extern double putterAngle;              // aim about the vertical; the ball leaves along −(sin, 0, cos)
extern double putterLift;               // current swing-back angle, radians
extern double rotateHandleX;            // the rotate gesture's 30-pixel handle
extern double rotateHandleY;
extern int leftButtonDown;              // 1 while the left button is held
extern int rightButtonDown;             // 1 while the right button is held
extern int lastMouseX;                  // pointer position of the previous putter event, pixels
extern int lastMouseY;
extern double swingStartTime;           // clock time at which the current forward push began, ms
extern double swingStartLift;           // putterLift at that moment
extern double swingSpeed;               // lift change per ms over the current push (negative forward)
extern double restBallX;                // where the ball rested when the last stroke ended
extern double restBallY;
extern double restBallZ;

void mouseButton(int button, int state, int x, int y);   // the window's mouse-button callback
void mouseMotion(int x, int y);                          // the window's drag callback
void movePutter(int x, int y);                           // one putter update for a pointer position

}  // namespace pelmora
