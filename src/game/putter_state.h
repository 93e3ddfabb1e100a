// game/putter_state.h — the putter between strokes: its aim, its swing and the buttons that
// drive it, and where the ball last rested. The controls change it; a stroke's end re-arms it.
#pragma once

namespace pelmora {

struct PutterState {
    double mode = 0.0;              // 0 idle, 1 rotating (left button), other non-zero swinging
    double angle = 0.0;             // aim about the vertical; the ball leaves along −(sin, 0, cos)
    double lift = 0.0;              // current swing-back angle, radians
    double rotateHandleX = 0.0;     // the rotate gesture's 30-pixel handle
    double rotateHandleY = 0.0;
    int leftButtonDown = 0;         // 1 while the left button is held
    int rightButtonDown = 0;        // 1 while the right button is held
    int lastMouseX = 0;             // pointer position of the previous putter event, pixels
    int lastMouseY = 0;
    double swingStartTime = 0.0;    // clock time at which the current forward push began, ms
    double swingStartLift = 0.0;    // lift at that moment
    double swingSpeed = 0.0;        // lift change per ms over the current push (negative forward)
    double restBallX = 0.0;         // where the ball rested when the last stroke ended
    double restBallY = 0.0;
    double restBallZ = 0.0;
};

}  // namespace pelmora
