// platform/display_check.h — whether the game's window can open: an X display to put it on,
// and OpenGL there with the colour, depth and double buffering the game draws with.
#pragma once

#include <string>

namespace pelmora {

enum class DisplayProblem {
    none,         // a window with OpenGL can open
    notSet,       // no display named: DISPLAY is unset or empty and no -display was given
    cannotOpen,   // the display named has no server, or refuses the game
    noOpenGl,     // the display opens but gives no OpenGL context of the kind the game needs
};

struct DisplayCheck {
    DisplayProblem problem = DisplayProblem::none;
    std::string name;   // the display looked at, as named by -display or DISPLAY
};

// Opens the display (requested, or DISPLAY when null), looks for a double-buffered RGBA
// visual with depth and makes a context on it. A display that opens stays connected until
// the process ends: an X server whose last client leaves resets itself, and a virtual one
// alone with the game would refuse the toolkit's connection meanwhile.
DisplayCheck checkDisplay(const char* requested);

}  // namespace pelmora
