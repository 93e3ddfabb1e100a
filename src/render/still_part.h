// render/still_part.h — the start of the frame that does not move (the course, the hole, the
// shadow, the resting ball, the walls and the windmill's house) kept in an offscreen buffer
// with its depths, and copied back into the frame while its view has not changed.
#pragma once

#include "game/ball.h"

namespace pelmora {

extern long stillPartRestores;   // frames whose still part was copied back instead of drawn, since the start

// What the still part holds besides the course, the hole and the ball's shadow.
struct StillContents {
    bool ball;       // the ball, drawn before the objects (the putter on the camera's side)
    int objects;     // the course objects at the head of the list that never move
    bool house;      // the windmill's house right after them
};

// With the camera placed: copies the kept still part into the frame and says true when it is
// the one this frame would draw; otherwise the frame draws it, then calls stillPartDrawn.
bool copyStillPartBack(const Ball& ball, const StillContents& contents);
void stillPartDrawn();                         // kept when the frame before drew the same
void forgetStillPart(int width, int height);   // the window has this size now; nothing is kept

}  // namespace pelmora
