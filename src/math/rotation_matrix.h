// math/rotation_matrix.h — the rotation the graphics library's glRotatef builds, done on the CPU
// so the ball can spin while the game steps without a window.
#pragma once

namespace pelmora {

// m = R × m, with R the column-major rotation by angleDegrees about (x, y, z), the axis
// normalised first. An axis of length 1e-4 or less leaves m unchanged, unless it lies along
// a coordinate axis (then only its sign counts), as with glRotatef.
void premultiplyRotation(float m[16], float angleDegrees, float x, float y, float z);

}  // namespace pelmora
