// graphics/display_lists.h — the ids of the display lists built once at start-up, shared by the
// frame and by the course objects that draw themselves.
#pragma once

namespace pelmora {

extern unsigned int ballList;            // the dimpled ball
extern unsigned int holeList;            // the patch around the hole, the cup and the flagstick
extern unsigned int putterList;          // the putter, its origin at the swing's pivot
extern unsigned int courseList;          // the course grid outside the hole patch
extern unsigned int windmillBodyList;    // the windmill's house
extern unsigned int windmillRotorList;   // the windmill's turning sails

}  // namespace pelmora
