// course/windmill.h — the six-sided house with the turning rotor; its corridor takes the ball
// in, holds it for 500 steps and throws it towards the hole's green.
#pragma once

#include "course/course_object.h"

namespace pelmora {

constexpr int windmillHoldSteps = 500;   // the captured ball is thrown when the count reaches this
constexpr double windmillMouthOffset = 0.62;   // in front of the windmill's entrance, along +x from its centre

class Windmill : public CourseObject {
public:
    explicit Windmill(Vec3 p);           // p: the house's centre at the corridor floor

    void update(Game& game) override;              // turns the rotor; bounces, captures, holds and throws
    void draw() const override;                // the house, then the rotor
    std::unique_ptr<CourseObject> clone() const override { return cloneOf(*this); }
    void drawHouse() const;              // the house's display list at its place; it never moves
    void drawRotor() const;              // the rotor's display list, lifted to its hub and turned
    void takeBall(Game& game) override;  // the capture: held from now on, for 500 steps
    bool solid() const override { return true; }
    const Face* catchingFace() const override { return &captureFace; }
    bool takesBallNextStep(const Game& game) const override;   // the capture face's own test will
    void listState(StateList& list) const override;
    bool hasStillPart() const override { return true; }
    void drawStillPart() const override { drawHouse(); }
    void drawMovingPart() const override { drawRotor(); }

    double rotorAngle = 0;               // degrees about the x axis, turning by −0.8 per step
    double rotorHeight = 105;            // rotor hub above p, in scale units
    double scale = 0.015;                // one scale unit in course units
    bool crankStarted = false;           // "crank.wav" has started for the current hold
    Face captureFace;                    // across the house behind the corridor; never drawn
};

}  // namespace pelmora
