#include "math/rotation_matrix.h"

#include <cmath>

#include "math/rounded_trig.h"

namespace pelmora {

bool buildRotation(float r[16], float angleDegrees, float x, float y, float z)
{
    // As the graphics library does: an axis no longer than 1e-4 turns nothing, unless it
    // lies along a coordinate axis.
    const bool alongAnAxis = (x != 0.0f) + (y != 0.0f) + (z != 0.0f) == 1;
    const float len = std::sqrt(x * x + y * y + z * z);
    if ((!alongAnAxis && len <= 1.0e-4f) || len == 0.0f)
        return false;   // (an axis so short that its length rounds to 0 has no direction)
    x /= len;
    y /= len;
    z /= len;

    // The sine and cosine in double, then rounded: the C libraries' single-precision ones
    // round differently from each other (glibc's and the browser build's), these do not.
    const float radians = angleDegrees * float(M_PI / 180.0);
    const float s = float(roundedSin(double(radians)));
    const float c = float(roundedCos(double(radians)));
    const float oneC = 1.0f - c;

    // r[col * 4 + row], as the graphics library stores matrices
    for (int i = 0; i < 16; ++i)
        r[i] = 0.0f;
    r[0] = oneC * x * x + c;
    r[4] = oneC * x * y - z * s;
    r[8] = oneC * z * x + y * s;
    r[1] = oneC * x * y + z * s;
    r[5] = oneC * y * y + c;
    r[9] = oneC * y * z - x * s;
    r[2] = oneC * z * x - y * s;
    r[6] = oneC * y * z + x * s;
    r[10] = oneC * z * z + c;
    r[15] = 1.0f;
    return true;
}

void premultiplyRotation(float m[16], float angleDegrees, float x, float y, float z)
{
    float r[16];
    if (buildRotation(r, angleDegrees, x, y, z))
        multiplyMatrices(r, m, m);
}

void multiplyMatrices(const float a[16], const float b[16], float out[16])
{
    float product[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[col * 4 + k];
            product[col * 4 + row] = sum;
        }
    for (int i = 0; i < 16; ++i)
        out[i] = product[i];
}

}  // namespace pelmora
