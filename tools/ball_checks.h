// tools/ball_checks.h — what the ball may never do, checked against the course objects between
// the objects' pass of a step (where they have answered the last move) and the ball's next move,
// and again after the whole step (what a frame draws): cross a wall's, a block's or the
// windmill's face from one side to the other, lie in a wall or block or in the windmill's house
// unless held or being taken in, pass the pond's surface without a splash (after the objects'
// pass, where the water has looked). And a camera key that changes anything but the camera.
#pragma once

#include <string>

#include "course/game.h"
#include "math/vec3.h"
#include "replay/input_log.h"

namespace pelmora {

double distanceToFace(const Face& face, Vec3 p);              // to the nearest point of the polygon
bool segmentCrossesFace(const Face& face, Vec3 a, Vec3 b);     // from one side through the polygon to the other

// Watches one game from the state it is started on.
class BallWatch {
public:
    void start(const Game& game);                 // the game as it stands now is where the watch begins
    std::string afterObjects(const Game& game);   // call after stepCourseObjects: the first problem seen, or empty
    std::string afterStep(const Game& game);      // call after stepBall: the same, where the frame sees the ball

private:
    std::string look(const Game& game, bool wholeStep);

    Vec3 centre;                  // the ball's centre at the last look
    bool placed = true;           // the ball was put somewhere since then, not rolled
};

// Delivers a key event; says what it changed besides the camera (and the aim that turns with
// the camera's left and right keys), or nothing.
std::string deliverCameraKey(Game& game, const InputEvent& event);

}  // namespace pelmora
