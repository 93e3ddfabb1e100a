#include "render/ghost_drawing.h"

#include <GL/gl.h>

#include "graphics/materials.h"
#include "render/ball_mesh.h"
#include "render/course_mesh.h"
#include "render/heads_up_row.h"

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
    drawBallShadow(ball, ghostShadowMaterial, 0.001);   // a hair over the player's shadow where the two meet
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
    drawRow(ghost, {ghostCoinsLeft, playerRow.coinsHeight, ghostRowHeight, 0.06}, ghostMarkerMaterial);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

}  // namespace pelmora
