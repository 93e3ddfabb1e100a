#include "app/controls_card.h"

#include <ostream>

namespace pelmora {

void writeControlsCard(std::ostream& out)
{
    out << "----Controls--------------------------------------------------------------------\n"
           "  Rotate: hold the left mouse button and make small circles with the mouse.\n"
           "  Swing: hold the right mouse button, move the mouse down to draw the putter\n"
           "    back, then up to hit the ball.\n"
           "  A and D - Turn the putter left and right in small steps.\n"
           "  Space - Hold to draw the putter back (longer is harder), release to swing.\n"
           "  Left and Right - Rotate the camera around the ball.\n"
           "  Up and Down - Zoom the camera in and out; F10 moves it further out.\n"
           "  H or F1 - Show these controls again.\n"
        << std::flush;
}

}  // namespace pelmora
