// render/course_mesh.h — the course grid, the hole patch and the ball's shadow.
#pragma once

#include "game/ball.h"
#include "graphics/materials.h"

namespace pelmora {

void buildCourseMesh();                      // the two-tone grid, leaving out the hole patch
void buildHoleMesh(double cx, double cz);    // collar, cup, flagstick and knob
// The shadow disc under the ball, every frame; a ghost's in its own material, a little higher.
void drawBallShadow(const Ball& ball, const Material& material = blackMaterial, double above = 0.0);

}  // namespace pelmora
