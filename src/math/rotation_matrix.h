// math/rotation_matrix.h — the rotation the graphics library's glRotatef builds, done on the CPU
// so the ball can spin while the game steps without a window.
#pragma once

namespace pelmora {

// r = R, the column-major rotation by angleDegrees about (x, y, z), the axis normalised
// first. An axis of length 1e-4 or less builds none and leaves r unchanged, unless it lies
// along a coordinate axis (then only its sign counts), as with glRotatef; false then.
bool buildRotation(float r[16], float angleDegrees, float x, float y, float z);

// m = R × m, with R as buildRotation makes it; m unchanged when it makes none.
void premultiplyRotation(float m[16], float angleDegrees, float x, float y, float z);

// out = a × b for column-major 4 × 4 matrices, each entry's four products summed in order;
// out may be a or b.
void multiplyMatrices(const float a[16], const float b[16], float out[16]);

}  // namespace pelmora
