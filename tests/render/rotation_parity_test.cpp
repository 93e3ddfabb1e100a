// The ball's spin is turned on the CPU so the game steps without a window; the result must
// match what Mesa's glRotatef and glMultMatrixf make of the same matrix.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "math/rotation_matrix.h"

namespace pelmora::testing {
namespace {

// R × m on Mesa's modelview stack.
std::vector<float> rotatedByMesa(const float m[16], float angle, float x, float y, float z)
{
    glMatrixMode(GL_MODELVIEW);
    float result[16];
    glPushMatrix();
    {
        glLoadIdentity();
        glRotatef(angle, x, y, z);
        glMultMatrixf(m);
        glGetFloatv(GL_MODELVIEW_MATRIX, result);
    }
    glPopMatrix();
    return std::vector<float>(result, result + 16);
}

TEST(RotationParity, PremultiplyRotationMatchesMesasMatrixStack)
{
    // a matrix the ball might carry: already turned, in column-major order
    float start[16];
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        glLoadIdentity();
        glRotatef(37.0f, 0.3f, -0.8f, 0.5f);
        glRotatef(-112.0f, 1.0f, 0.2f, 0.0f);
        glGetFloatv(GL_MODELVIEW_MATRIX, start);
    }
    glPopMatrix();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    struct Case { float angle, x, y, z; } cases[] = {
        {30.0f, 1, 0, 0},          // about each axis
        {-45.0f, 0, 1, 0},
        {90.0f, 0, 0, 1},
        {180.0f, 0, 1, 0},
        {0.57f, 0.6f, 0, -0.8f},   // a small step, as a slow roll gives
        {271.5f, 1, 2, 3},         // an axis that is not of unit length
        {-10.0f, -0.03f, 0.05f, -0.2f},
        {1e-3f, 0, 0, 4},
        {0.0f, 0.2f, 0.4f, 0.1f},
        {45.0f, 0, 0, 0},          // no axis: nothing turns
        {20.0f, 5e-5f, 0, -5e-5f}, // an axis of length 1e-4 or less: nothing turns either
        {20.0f, 0, 0, -2e-5f},     // ... unless it lies along a coordinate axis
        {20.0f, 3e-6f, 0, 0},
        {20.0f, 1e-4f, 0, 1e-4f},  // just longer than 1e-4: it turns
    };
    for (const float* m : {static_cast<const float*>(start), identity})
        for (const auto& c : cases) {
            float mine[16];
            std::copy(m, m + 16, mine);
            premultiplyRotation(mine, c.angle, c.x, c.y, c.z);
            const auto mesa = rotatedByMesa(m, c.angle, c.x, c.y, c.z);
            for (int i = 0; i < 16; ++i)
                EXPECT_NEAR(mine[i], mesa[i], 2e-6f)
                    << "element " << i << " for " << c.angle << " about " << c.x << ", " << c.y << ", " << c.z;
        }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Many small steps, as a long roll accumulates them, stay together.
TEST(RotationParity, AccumulatedSpinStaysWithMesa)
{
    float mine[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float mesa[16];
    std::copy(mine, mine + 16, mesa);
    for (int step = 0; step < 2000; ++step) {
        const float angle = 2.0f + 0.001f * step;
        const float x = std::cos(step * 0.01f);
        const float z = std::sin(step * 0.01f);
        premultiplyRotation(mine, angle, x, 0.0f, z);
        const auto next = rotatedByMesa(mesa, angle, x, 0.0f, z);
        std::copy(next.begin(), next.end(), mesa);
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(mine[i], mesa[i], 1e-4f) << i;
}

}  // namespace
}  // namespace pelmora::testing
