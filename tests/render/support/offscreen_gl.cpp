/*
 * Draws the toolkit's cube and torus with GL alone and gives its buffer swap an offscreen meaning.
 * A wrapped toolkit call tells the observer, if one is set, and then does its work. For a shape,
 * the corner functions feed a gatherer whose arrays go to GL as quads.
 */
#include "offscreen_gl.h"

#include <GL/gl.h>

#include "graphics/toolkit_shapes.h"

namespace pelmora::testing {

ToolkitObserver toolkitObserver = nullptr;

namespace {

// Like the toolkit, from client arrays of vertices and normals.
void drawArrays(GLenum mode, const std::vector<float>& vertices, const std::vector<float>& normals)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    // GL reads the arrays during this call, so the vectors need not outlive the function. Three
    // floats make a vertex: 72 floats are 24 vertices, or six quads. Both arrays must be equally
    // long.
    glDrawArrays(mode, 0, GLsizei(vertices.size() / 3));
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// The quads of one of the toolkit's shapes, gathered into arrays and drawn in one go.
template <typename ForEachCorner>
void drawQuadsOf(ForEachCorner forEachCorner)
{
    std::vector<float> vertices;
    std::vector<float> normals;
    // Copies the floats at once, so the pointers need to hold just for the call. Four corners in a
    // row make a quad, so their order matters.
    forEachCorner([&](const float* normal, const float* vertex) {
        vertices.insert(vertices.end(), vertex, vertex + 3);
        normals.insert(normals.end(), normal, normal + 3);
    });
    drawArrays(GL_QUADS, vertices, normals);
}

}  // namespace

void drawToolkitCube(double size)
{
    drawQuadsOf([&](auto corner) { forEachCubeCorner(size, corner); });
}

void drawToolkitTorus(double innerRadius, double outerRadius, int sides, int rings)
{
    drawQuadsOf([&](auto corner) { forEachTorusCorner(innerRadius, outerRadius, sides, rings, corner); });
}

}  // namespace pelmora::testing

using pelmora::testing::toolkitObserver;

extern "C" {

void __wrap_glutSolidCube(double size)
{
    if (toolkitObserver)
        toolkitObserver("glutSolidCube", {size});
    pelmora::testing::drawToolkitCube(size);
}

void __wrap_glutSolidTorus(double innerRadius, double outerRadius, int sides, int rings)
{
    if (toolkitObserver)
        toolkitObserver("glutSolidTorus", {innerRadius, outerRadius, double(sides), double(rings)});
    pelmora::testing::drawToolkitTorus(innerRadius, outerRadius, sides, rings);
}

void __wrap_glutSwapBuffers()
{
    if (toolkitObserver)
        toolkitObserver("glutSwapBuffers", {});
    // There are no window buffers to exchange; waiting for GL to finish leaves the frame complete
    // before anything reads it.
    glFinish();
}

}  // extern "C"
