#include "course/water_hazard.h"

#include <GL/gl.h>

#include "game/game_state.h"
#include "physics/ball_motion.h"
#include "platform/sound.h"

namespace pelmora {

const Material waterMaterial = {{0.5f, 0.5f, 0.9f, 0.6f}, {0.5f, 0.5f, 0.9f, 0.6f}, {1, 1, 1, 0.6f}, 10};

namespace {

constexpr double restartSpeed = 0.0001;   // per axis, so the returned ball settles once more

void returnToTee()
{
    ballX = 0.75;
    ballY = 0.0;
    ballZ = 0.0;
    ballVelX = restartSpeed;
    ballVelY = restartSpeed;
    ballVelZ = restartSpeed;
    ballPlaced();
}

}  // namespace

// The ball's lowest point lies under the water within its outline, however it got there.
bool WaterHazard::ballUnderTheSurface() const
{
    const Face& water = faces[0];
    const Vec3 lowest(ballX, ballY, ballZ);
    const double height = dot(water.normal, lowest - water.centroid);
    return height < 0 && water.containsPoint(lowest - height * water.normal);
}

WaterHazard::WaterHazard(const Vec3* vertices, int count)
{
    kindTag = waterKindTag;
    allocFaces(5);
    faces[0] = Face(vertices, count);
    frameCounter = 0;
    savedGravity = gravity;
    computeBounds();
}

void WaterHazard::update()
{
    if (frameCounter > 0) {
        frameCounter += 1;
        if (frameCounter == waterWaitSteps || !ballMoving) {
            frameCounter = 0;
            gravity = savedGravity;
            returnToTee();
            endStroke();        // may end the game at the stroke limit
            ballMoving = true;  // the physics settles the ball on the tee
        }
        return;
    }
    if (crossedByLeadingPoint() || ballUnderTheSurface())
        splash();
}

// The ball's lowest point went through the water within its outline on its way from where
// the step moved it from to where it is now (out again under the strip, say).
bool WaterHazard::ballCrossedTheSurface() const
{
    if (!ballMoving)
        return false;
    const Face& water = faces[0];
    const Vec3 from(stepStartX, stepStartY, stepStartZ);
    const Vec3 to(ballX, ballY, ballZ);
    const double above = dot(water.normal, from - water.centroid);
    const double below = dot(water.normal, to - water.centroid);
    if ((above > 0) == (below > 0) || above == below)
        return false;
    return water.containsPoint(from + (above / (above - below)) * (to - from));
}

void WaterHazard::catchBallUnderTheSurface()
{
    if (frameCounter == 0 && (ballUnderTheSurface() || ballCrossedTheSurface()))
        splash();
}

void WaterHazard::splash()
{
    frameCounter = 1;
    playSoundAsync("water.wav");
    ballVelX = ballVelX / 5;
    ballVelY = ballVelY / 10;
    ballVelZ = ballVelZ / 5;
    gravity = savedGravity / 10;
    strokeCount += 1;       // the penalty stroke
}

void WaterHazard::draw()
{
    const Face& water = faces[0];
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
