/*
 * Defines the shared display list ids, 0 until set, which OpenGL never allots.
 */
#include "graphics/display_lists.h"

namespace pelmora {

unsigned int ballList = 0;
unsigned int holeList = 0;
unsigned int putterList = 0;
unsigned int courseList = 0;
unsigned int windmillBodyList = 0;
unsigned int windmillRotorList = 0;

}  // namespace pelmora
