#include "course/water_hazard.h"

#include <GL/gl.h>

#include "course/face_reach.h"
#include "course/game.h"
#include "platform/sound.h"

namespace pelmora {

const Material waterMaterial = {{0.5f, 0.5f, 0.9f, 0.6f}, {0.5f, 0.5f, 0.9f, 0.6f}, {1, 1, 1, 0.6f}, 10};

// The ball's lowest point lies under the water within its outline, however it got there.
bool WaterHazard::ballUnderTheSurface(const Game& game) const
{
    const Face& water = faces()[0];
    const Vec3 lowest(game.ball.x, game.ball.y, game.ball.z);
    const double height = dot(water.normal, lowest - water.centroid);
    if (height >= 0)
        return false;
    const Vec3 foot = lowest - height * water.normal;
    return mayLieInFace(water, foot) && water.containsPoint(foot);
}

WaterHazard::WaterHazard(const Vec3* vertices, int count)
{
    kindTag = waterKindTag;
    allocFaces(5);
    setFace(0, Face(vertices, count));
    frameCounter = 0;
    savedGravity = normalGravity;
    computeBounds();
}

void WaterHazard::update(Game& game)
{
    if (frameCounter > 0) {
        frameCounter += 1;
        if (frameCounter == waterWaitSteps || !game.ball.moving) {
            frameCounter = 0;
            game.gravity = savedGravity;
            game.ball.putOnTee(0.0);   // above the ground there, which it drops onto
            endStroke(game);    // may end the game at the stroke limit
            if (game.ended())
                return;
            game.ball.moving = true;  // the physics settles the ball on the tee
        }
        return;
    }
    if (crossedByLeadingPoint(game) || ballUnderTheSurface(game))
        splash(game);
}

// The ball's lowest point went through the water within its outline on its way from where
// the step moved it from to where it is now (out again under the strip, say).
bool WaterHazard::ballCrossedTheSurface(const Game& game) const
{
    if (!game.ball.moving)
        return false;
    const Face& water = faces()[0];
    const Vec3 from(game.ball.stepStartX, game.ball.stepStartY, game.ball.stepStartZ);
    const Vec3 to(game.ball.x, game.ball.y, game.ball.z);
    const double above = dot(water.normal, from - water.centroid);
    const double below = dot(water.normal, to - water.centroid);
    if ((above > 0) == (below > 0) || above == below)
        return false;
    return water.containsPoint(from + (above / (above - below)) * (to - from));
}

void WaterHazard::catchBallUnderTheSurface(Game& game)
{
    if (frameCounter == 0 && (ballUnderTheSurface(game) || ballCrossedTheSurface(game)))
        splash(game);
}

void WaterHazard::lookAtMovedBall(Game& game)
{
    if (frameCounter == 0 && !crossedByLeadingPoint(game) && !ballUnderTheSurface(game) && ballCrossedTheSurface(game))
        splash(game);
}

void WaterHazard::splash(Game& game)
{
    frameCounter = 1;
    playSoundAsync("water.wav");
    game.ball.velX = game.ball.velX / 5;
    game.ball.velY = game.ball.velY / 10;
    game.ball.velZ = game.ball.velZ / 5;
    game.gravity = savedGravity / 10;
    game.strokeCount += 1;       // the penalty stroke
}

void WaterHazard::listState(StateList& list) const
{
    CourseObject::listState(list);
    list.add("water.savedGravity", savedGravity);
}

void WaterHazard::draw() const
{
    const Face& water = faces()[0];
    glPushMatrix();
    {
        applyMaterial(waterMaterial);
        glBegin(GL_POLYGON);
        glNormal3f(float(water.normal.x), float(water.normal.y), float(water.normal.z));
        for (int i = 0; i < water.vertexCount; ++i)
            glVertex3f(float(water.vertices[i].x), float(water.vertices[i].y), float(water.vertices[i].z));
        glEnd();
    }
    glPopMatrix();
}

}  // namespace pelmora
