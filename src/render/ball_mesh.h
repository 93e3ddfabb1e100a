// render/ball_mesh.h — the material palette and the dimpled ball.
#pragma once

namespace pelmora {

void normalizeFloat3(float v[3]);                        // to unit length; a zero vector ends the game
void drawBallMesh(double radius, bool dimpled);          // 320 facets and two markers

}  // namespace pelmora
