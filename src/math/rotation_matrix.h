// math/rotation_matrix.h — the rotation the graphics library's glRotatef builds, done on the CPU
// so the ball can spin while the game steps without a window.
#pragma once

namespace pelmora {

// m = R × m, with R the column-major rotation by angleDegrees about (x, y, z), the axis
// normalised first. A zero axis leaves m unchanged.
void premultiplyRotation(float m[16], float angleDegrees, float x, float y, float z);

}  // namespace pelmora
