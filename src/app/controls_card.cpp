/*
 * Writes the list of controls to a stream, and makes the string version by running that same
 * writer on a string stream, so a changed line reaches both.
 */
#include "app/controls_card.h"

#include <ostream>
#include <sstream>

namespace pelmora {

void writeControlsCard(std::ostream& out)
{
    // The adjacent literals join into one string, so each line needs its own \n or it runs into
    // the next. The flush shows the card at once, with no prompt following it.
    out << "----Controls--------------------------------------------------------------------\n"
           "  Rotate: hold the left mouse button and make small circles with the mouse.\n"
           "  Swing: hold the right mouse button, move the mouse down to draw the putter\n"
           "    back, then up to hit the ball.\n"
           "  A and D - Turn the putter left and right in small steps.\n"
           "  Space - Hold to draw the putter back (longer is harder), release to swing.\n"
           "  Left and Right - Rotate the camera around the ball.\n"
           "  Up and Down - Zoom the camera in and out; F10 moves it further out.\n"
           "  H or F1 - Show these controls again (in the window too; again to hide them).\n"
           "  P - Pause and play on.  M - Sound off and on (kept for the next start).\n"
           "  F11 or Alt+Enter - Full screen and back.\n"
        << std::flush;
}

std::string controlsCardText()
{
    std::ostringstream card;
    writeControlsCard(card);
    return card.str();
}

}  // namespace pelmora
