// render/course_mesh.h — the course grid, the hole patch and the ball's shadow.
#pragma once

namespace pelmora {

extern double cupLipDepth;        // the grass-coloured top of the cup wall, below the ground
extern double flagstickHeight;    // the stick's length from the cup floor to the knob's centre

void buildCourseMesh();                      // the two-tone grid, leaving out the hole patch
void buildHoleMesh(double cx, double cz);    // collar, cup, flagstick and knob
void drawBallShadow();                       // the shadow disc under the ball, every frame

}  // namespace pelmora
