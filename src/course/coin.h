// course/coin.h — the three energy coins: picked up by the ball, shown in the heads-up row.
#pragma once

#include "course/course_object.h"

namespace pelmora {

extern const Material redCoinMaterial;     // the first coin
extern const Material blueCoinMaterial;    // the third coin

constexpr int coinFastSpinSteps = 150;     // steps a picked-up coin spins fast and stays on the course

// Red, light green and blue by number; a further coin would take the colours round again.
const Material& coinMaterial(int index);

// A coin standing on its edge at a fixed centre, spinning about the vertical axis.
class Coin : public CourseObject {
public:
    Coin(int number, Vec3 centre);         // number: 0, 1 or 2 in order of laying out

    void update(Game& game) override;                // spins; picks the coin up when the ball touches it
    void draw() const override;                  // on the course, until its fast spin is over
    void drawShape() const override;             // the ring and its two discs around the origin
    std::unique_ptr<CourseObject> clone() const override { return cloneOf(*this); }

    void listState(StateList& list) const override;
    bool shownInRow() const override { return collected; }
    bool shownOnCourse() const { return frameCounter < coinFastSpinSteps; }   // what draw() tests

    double spinAngle = 0;                  // degrees about the vertical axis, in (−360, 0]
};

}  // namespace pelmora
