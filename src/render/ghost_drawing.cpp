#include "render/ghost_drawing.h"

#include <GL/freeglut.h>
#include <cmath>

#include "graphics/materials.h"
#include "render/ball_mesh.h"
#include "render/surface_vertices.h"

namespace pelmora {

namespace {

const Material ghostMaterial = {{ghostColour[0], ghostColour[1], ghostColour[2], ghostAlpha},
                                {ghostColour[0], ghostColour[1], ghostColour[2], ghostAlpha},
                                {1, 1, 1, ghostAlpha}, 60};
const Material ghostShadowMaterial = {{0, 0, 0, 0.4f}, {0, 0, 0, 0.4f}, {0, 0, 0, 0.4f}, -1};
// The row's faces look at the eye, away from the light: the scene's ambient light of 0.3 alone
// shows them, so their ambient is the colour over 0.3.
constexpr float rowAmbient = 1 / 0.3f;
const Material ghostMarkerMaterial = {
    {ghostColour[0] * rowAmbient, ghostColour[1] * rowAmbient, ghostColour[2] * rowAmbient, 1},
    {ghostColour[0], ghostColour[1], ghostColour[2], 1}, {0, 0, 0, 1}, 10};

}  // namespace

void drawGhostBall(const Ball& ball)
{
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    applyMaterial(ghostShadowMaterial);
    glNormal3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_TRIANGLE_FAN);
    const double radius = ballRadius * 0.85;
    raisedVertex(ball.x, ball.z, 0.011);   // a hair over the player's shadow where the two meet
    for (double a = 0.0; a < 2 * pi + 0.3; a += 0.2)
        raisedVertex(ball.x + std::cos(a) * radius, ball.z + std::sin(a) * radius, 0.006);
    glEnd();
    glPushMatrix();
    {
        glTranslatef(float(ball.x), float(ball.y + ballRadius), float(ball.z));
        glMultMatrixf(ball.orientation);
        applyMaterial(ghostMaterial);
        drawSphereFacets(ballRadius, false);
    }
    glPopMatrix();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void drawGhostRow(const Game& ghost)
{
    if (ghost.ended())
        return;
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    for (const auto& object : ghost.course.objects) {
        if (!object->shownInRow())
            continue;
        glPushMatrix();
        {
            glTranslatef(float(object->index * 0.2 + ghostCoinsLeft), -1.6f, -5.0f);
            object->drawShape();
        }
        glPopMatrix();
    }
    applyMaterial(ghostMarkerMaterial);
    const int strokesLeft = strokeLimit - ghost.strokeCount;
    for (int i = 0; i < strokesLeft; ++i) {
        glPushMatrix();
        {
            glTranslatef(float(i * 0.15 + -2.5), float(ghostRowHeight), -5.0f);
            glutSolidCube(0.06);
        }
        glPopMatrix();
    }
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

}  // namespace pelmora
