#include "course/windmill.h"

#include <cmath>

#include <GL/gl.h>

#include "course/game.h"
#include "graphics/display_lists.h"
#include "math/rounded_trig.h"
#include "platform/sound.h"

namespace pelmora {

namespace {

constexpr double rotorTurn = -0.8;             // degrees per step
constexpr double entranceAngle = 7 * pi / 3;   // the corners either side of the entrance derive from it
constexpr double throwOffset = 0.8;            // the release point, back, up and aside from p
constexpr double throwSpeed = 0.01;            // per axis: up, and away in −x and −z

// Points of the house's ground plan: at angle alpha on the circle through its corners,
// shifted by (dx, dz), at height y.
class HousePlan {
public:
    HousePlan(Vec3 p, double s) : p(p), radius(40 * s) {}

    Vec3 at(double alpha, double y, double dx = 0, double dz = 0) const
    {
        return Vec3(p.x + radius * roundedCos(alpha) + dx, y, p.z + radius * roundedSin(alpha) + dz);
    }

private:
    Vec3 p;
    double radius;   // from p to each corner of the house
};

Face buildCaptureFace(Vec3 p, double s)
{
    const HousePlan plan(p, s);
    const double d1 = entranceAngle - pi / 6;
    const double d2 = entranceAngle - pi / 2;
    const double top = p.y + 20 * s;
    const Vec3 corners[] = {plan.at(d1, top, -25 * s, 15 * s), plan.at(d2, top, -25 * s, -15 * s),
                            plan.at(d2, p.y, -25 * s, -15 * s), plan.at(d1, p.y, -25 * s, 15 * s)};
    return Face(corners, 4);
}

}  // namespace

Windmill::Windmill(Vec3 p) : captureFace(buildCaptureFace(p, scale))
{
    kindTag = windmillKindTag;
    position = p;
    allocFaces(100);

    const double s = scale;
    const HousePlan plan(p, s);
    // six walls, normals outwards; the last faces +x and leaves the entrance open below it
    for (int k = 0; k < 6; ++k) {
        const double centre = (k + 1) * pi / 3;
        const double left = centre - pi / 6;
        const double right = centre + pi / 6;
        const double top = p.y + 115 * s;
        const double bottom = k == 5 ? p.y + 20 * s : p.y - 10 * s;
        const Vec3 wall[] = {plan.at(left, top), plan.at(left, bottom),
                             plan.at(right, bottom), plan.at(right, top)};
        setFace(k, Face(wall, 4));
    }

    // the corridor behind the entrance narrows and its roof falls; normals point into it
    const double c1 = entranceAngle - pi / 6;
    const double c2 = entranceAngle - pi / 2;
    const double entranceTop = p.y + 20 * s;
    const double innerTop = p.y + 10 * s;
    const Vec3 sideC1[] = {plan.at(c1, entranceTop), plan.at(c1, innerTop, -15 * s, -12 * s),
                           plan.at(c1, p.y, -15 * s, -12 * s), plan.at(c1, p.y)};
    const Vec3 sideC2[] = {plan.at(c2, entranceTop), plan.at(c2, p.y),
                           plan.at(c2, p.y, -15 * s, 12 * s), plan.at(c2, innerTop, -15 * s, 12 * s)};
    const Vec3 roof[] = {plan.at(c1, entranceTop), plan.at(c2, entranceTop),
                         plan.at(c2, innerTop, -15 * s, 12 * s), plan.at(c1, innerTop, -15 * s, -12 * s)};
    setFace(6, Face(sideC1, 4));
    setFace(7, Face(sideC2, 4));
    setFace(8, Face(roof, 4));

    // the house is closed on top at its walls' height, so that a ball thrown high cannot
    // drop in from above; the corners run clockwise as seen from above
    Vec3 lid[6];
    for (int k = 0; k < 6; ++k)
        lid[k] = plan.at(k * pi / 3 + pi / 6, p.y + 115 * s);
    setFace(9, Face(lid, 6));

    computeBounds();
}

void Windmill::update(Game& game)
{
    rotorAngle = std::fmod(rotorAngle + rotorTurn, 360);
    if (frameCounter > 0) {
        if (!crankStarted) {
            playSoundAsync("crank.wav");
            crankStarted = true;
        }
        game.ball.place(position.x, position.y, position.z);
        if (frameCounter == windmillHoldSteps) {
            frameCounter = 0;
            game.ball.heldByWindmill = false;
            game.ball.place(position.x - throwOffset, position.y + throwOffset, position.z - throwOffset);
            game.ball.velX = -throwSpeed;
            game.ball.velY = throwSpeed;
            game.ball.velZ = -throwSpeed;
            crankStarted = false;
            return;
        }
        frameCounter += 1;
    }
    if (!moveAnswered(game.ball)) {
        collide(game, true);
        if (game.ended())
            return;
    }
    if (captureFace.collideBall(game, false))
        takeBall(game);
}

bool Windmill::takesBallNextStep(const Game& game) const
{
    Vec3 hit;
    return frameCounter == 0 && captureFace.leadingPointCrossed(game, &hit);
}

void Windmill::listState(StateList& list) const
{
    CourseObject::listState(list);
    list.add("windmill.rotorAngle", rotorAngle);
    list.add("windmill.crankStarted", crankStarted);
}

void Windmill::takeBall(Game& game)
{
    game.ball.heldByWindmill = true;
    frameCounter += 1;
}

void Windmill::draw() const
{
    drawHouse();
    drawRotor();
}

void Windmill::drawHouse() const
{
    glPushMatrix();
    {
        glTranslatef(float(position.x), float(position.y), float(position.z));
        glCallList(windmillBodyList);
    }
    glPopMatrix();
}

// The same translations as the house's, then the hub's: the rotor's matrix is computed as
// it would be after the house's list, which leaves the matrix as it found it.
void Windmill::drawRotor() const
{
    glPushMatrix();
    {
        glTranslatef(float(position.x), float(position.y), float(position.z));
        glTranslatef(0, float(rotorHeight * scale), 0);
        glRotatef(float(rotorAngle), 1, 0, 0);
        glCallList(windmillRotorList);
    }
    glPopMatrix();
}

}  // namespace pelmora
