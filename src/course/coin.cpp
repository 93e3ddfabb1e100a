#include "course/coin.h"

#include <cmath>

#include <GL/freeglut.h>

#include "course/game.h"
#include "platform/sound.h"

namespace pelmora {

const Material redCoinMaterial = {{1, 0.4f, 0.4f, 1}, {1, 0.4f, 0.4f, 1}, {1, 1, 1, 1}, 100};
const Material blueCoinMaterial = {{0.4f, 0.4f, 1, 1}, {0.4f, 0.4f, 1, 1}, {1, 1, 1, 1}, 100};

namespace {

constexpr double coinHalfSize = 0.04;       // the coin's box, either side of its centre
constexpr double slowSpin = -0.8;           // degrees per step on the course and once done
constexpr double fastSpin = -2.2;           // degrees per step just after the pick-up
constexpr double rimRadius = 5 * 0.01;
constexpr int rimPoints = 14;               // a twelfth of a turn apart; the last overlaps the first

// A triangle fan around the origin in the coin's plane; side −1 runs the rim the other way.
void drawDisc(float normalZ, double side)
{
    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(0, 0, normalZ);
    glVertex3f(0, 0, 0);
    for (int k = 0; k < rimPoints; ++k) {
        const double a = k * (pi / 6);
        glVertex3f(float(rimRadius * std::cos(side * a)), float(rimRadius * std::sin(side * a)), 0);
    }
    glEnd();
}

}  // namespace

const Material& coinMaterial(int index)
{
    const Material* const colours[] = {&redCoinMaterial, &lightGreenMaterial, &blueCoinMaterial};
    return *colours[index % 3];
}

Coin::Coin(int number, Vec3 centre)
{
    kindTag = coinKindTag;
    index = number;
    position = centre;
    frameCounter = 0;
    collected = false;
    const Vec3 half(coinHalfSize, coinHalfSize, coinHalfSize);
    boxMin = centre - half;
    boxMax = centre + half;
    spinAngle = 0;
}

// The ball's lowest point within 0.12 of the centre on every axis picks the coin up.
void Coin::update(Game& game)
{
    if (!collected) {
        spinAngle = std::fmod(spinAngle + slowSpin, 360);
        if (pointInBox(Vec3(game.ball.x, game.ball.y, game.ball.z), boxMin, boxMax, ballRadius + ballRadius)) {
            playSoundAsync("beep3.wav");
            collected = true;
            game.coinsCollected += 1;
            game.coinsOnCourse -= 1;
        }
        return;
    }
    spinAngle = std::fmod(spinAngle + (frameCounter >= coinFastSpinSteps ? slowSpin : fastSpin), 360);
    frameCounter += 1;
}

void Coin::listState(StateList& list) const
{
    CourseObject::listState(list);
    list.add("coin.spinAngle", spinAngle);
}

void Coin::draw() const
{
    if (!shownOnCourse())
        return;
    glPushMatrix();
    {
        glTranslatef(float(position.x), float(position.y), float(position.z));
        drawShape();
    }
    glPopMatrix();
}

// Stands on its edge like a real coin: a ring in the xy plane filled by a disc either side.
void Coin::drawShape() const
{
    applyMaterial(coinMaterial(index));
    glRotatef(float(collected ? 2 * spinAngle : spinAngle), 0, 1, 0);
    glutSolidTorus(1.8 * 0.01, 4.5 * 0.01, 10, 10);
    drawDisc(-1, 1);
    drawDisc(1, -1);
}

}  // namespace pelmora
