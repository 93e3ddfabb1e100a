/*
 * Defines the lift limits and starting values for putter, pointer and camera variables; the rest
 * lift of 9 degrees lies between the limits of 1.8 and 30 degrees.
 */
#include "game/putter_state.h"

#include "math/vec3.h"

namespace pelmora {

const double putterMaxLift = pi / 6;
const double putterMinLift = pi / 100;
const double putterRestLift = pi / 20;

double putterMode = 0.0;
double putterAngle = 0.0;
double putterLift = 0.0;
double rotateHandleX = 0.0;
double rotateHandleY = 0.0;
int leftButtonDown = 0;
int rightButtonDown = 0;
int lastMouseX = 0;
int lastMouseY = 0;
double swingStartTime = 0.0;
double swingStartLift = 0.0;
double swingSpeed = 0.0;
double restBallX = 0.0;
double restBallY = 0.0;
double restBallZ = 0.0;
double cameraAngle = pi / 2;

}  // namespace pelmora
