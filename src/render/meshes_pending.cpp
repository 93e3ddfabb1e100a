// Builders still to be written; the scene compiles them into empty lists until then.
#include "render/ball_mesh.h"
#include "render/course_mesh.h"
#include "render/models.h"

namespace pelmora {

void drawBallMesh(double, bool) {}
void buildCourseMesh() {}
void buildHoleMesh(double, double) {}
void drawBallShadow() {}
void buildPutterMesh() {}
void buildWindmillBody() {}
void buildWindmillRotor() {}

}  // namespace pelmora
