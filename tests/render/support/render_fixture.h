// tests/render/support/render_fixture.h — helpers shared by the graphics tests.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gl_recorder.h"
#include "offscreen_gl.h"
#include "render/scene.h"
#include "support/game_fixture.h"

namespace pelmora::testing {

// Compiles what build emits into a display list, recording its calls, then replays the list:
// Mesa must accept both without an error and the replay must leave the matrix stack as it was.
inline std::vector<GlCall> recordCompiledList(const std::function<void()>& build)
{
    const GLuint list = glGenLists(1);
    std::vector<GlCall> calls;
    {
        GlRecording recording;
        glNewList(list, GL_COMPILE);
        build();
        glEndList();
        calls = recording.calls();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "while compiling";

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLint depthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    glCallList(list);
    GLint depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    GLfloat matrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    EXPECT_EQ(depthAfter, depthBefore);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(matrix[i], i % 5 == 0 ? 1.0f : 0.0f) << "modelview element " << i;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "while replaying";
    glDeleteLists(list, 1);

    // drop the list bracket itself
    return std::vector<GlCall>(calls.begin() + 1, calls.end() - 1);
}

// The scene of the game in an 800 × 600 view: the lists built once for the program, the view
// (and with it the kept still part) set afresh for every call. The game is the test's own.
inline void prepareScene()
{
    static bool built = false;
    if (!built)
        initScene();
    built = true;
    reshape(800, 600);
}

// A pixel of a picture read back, 0 to 255 a channel, from the top left.
struct Rgb {
    int r, g, b;
};

inline Rgb at(const Picture& p, int x, int y)
{
    const std::uint8_t* px = p.pixel(x, y);
    return {px[0], px[1], px[2]};
}

using Vec = std::vector<float>;

inline Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec crossOf(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline float dotOf(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline float lengthOf(const Vec& a) { return std::sqrt(dotOf(a, a)); }

// The right-hand normal of the triangle a, b, c: it points away from the side from which the
// corners run clockwise.
inline Vec rightHandNormal(const Vec& a, const Vec& b, const Vec& c) { return crossOf(minus(b, a), minus(c, a)); }

// The material calls of a recording, each as "AMBIENT_AND_DIFFUSE 0.8 0.8 0.8 1" and the like,
// all on the front face.
inline std::vector<std::string> materialCalls(const std::vector<GlCall>& calls)
{
    std::vector<std::string> out;
    for (const GlCall& call : calls) {
        if (call.name != "glMaterialfv" && call.name != "glMaterialf")
            continue;
        EXPECT_EQ(call.args[0], double(GL_FRONT));
        std::string text;
        switch (int(call.args[1])) {
        case GL_AMBIENT_AND_DIFFUSE: text = "AMBIENT_AND_DIFFUSE"; break;
        case GL_AMBIENT: text = "AMBIENT"; break;
        case GL_DIFFUSE: text = "DIFFUSE"; break;
        case GL_SPECULAR: text = "SPECULAR"; break;
        case GL_SHININESS: text = "SHININESS"; break;
        default: text = "?"; break;
        }
        char number[32];
        for (std::size_t i = 2; i < call.args.size(); ++i) {
            std::snprintf(number, sizeof number, " %g", float(call.args[i]));
            text += number;
        }
        out.push_back(text);
    }
    return out;
}

}  // namespace pelmora::testing
