// course/water_hazard.h — the pond in the start square: a penalty stroke and back to the tee.
#pragma once

#include "course/course_object.h"

namespace pelmora {

extern const Material waterMaterial;   // translucent blue

constexpr int waterWaitSteps = 300;    // the sinking ball is returned when the count reaches this

// One flat polygon; a ball whose lowest point passes through it inside sinks slowly and is
// put back on the tee after the wait, or as soon as it stops.
class WaterHazard : public CourseObject {
public:
    WaterHazard(const Vec3* vertices, int count);

    void update(Game& game) override;            // the splash, the wait and the return
    void draw() const override;
    std::unique_ptr<CourseObject> clone() const override { return cloneOf(*this); }

    bool ballUnderTheSurface(const Game& game) const;  // the ball's lowest point is under the water, within its outline
    bool ballCrossedTheSurface(const Game& game) const;   // its lowest point went through the water in the step
    void catchBallUnderTheSurface(Game& game);
    void lookAtSettledBall(Game& game) override { catchBallUnderTheSurface(game); }
    void lookAtMovedBall(Game& game) override;   // through and out again, which its next update would not see
    bool translucent() const override { return true; }
    void listState(StateList& list) const override;   // after the objects have moved the ball: the splash, if it is under or went through

    void splash(Game& game);                     // the penalty stroke, the slowing and the sinking begin

    double savedGravity;               // gravity when the water was made; restored on the return
};

}  // namespace pelmora
