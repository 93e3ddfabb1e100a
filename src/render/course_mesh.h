// render/course_mesh.h — the course grid, the hole patch and the ball's shadow.
#pragma once

#include "game/ball.h"

namespace pelmora {

void buildCourseMesh();                      // the two-tone grid, leaving out the hole patch
void buildHoleMesh(double cx, double cz);    // collar, cup, flagstick and knob
void drawBallShadow(const Ball& ball);       // the shadow disc under the ball, every frame

}  // namespace pelmora
