// game/putter_state.h — the putter between strokes: its aim, its swing and the buttons that
// drive it, where the ball last rested, and the camera's orbit angle the aim follows. The
// controls change it; a stroke's end re-arms it.
#pragma once

namespace pelmora {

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
extern double cameraAngle;              // camera's orbit angle about the vertical; the eye lies along (sin, ·, cos)

}  // namespace pelmora
