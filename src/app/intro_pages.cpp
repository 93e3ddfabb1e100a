/*
 * Holds the text of the two intro pages and writes it to a stream. The window's versions are made
 * by running the same writers on a string stream, so wording changed for the console changes in
 * the window too. The window's controls page then gets extra key lines inserted after the zoom
 * line, which ties that function to the exact text the console page writes.
 */
#include "app/intro_pages.h"

#include <sstream>

namespace pelmora {

namespace {

// Ends in two line ends, so a blank line follows the dashes wherever it is written.
const char* const rule =
    "-------------------------------------------------------------------------------\n\n";

}  // namespace

void writeObjectivePage(std::ostream& out)
{
    out << "P E L M O R A" << std::endl;
    out << makerCredit << std::endl;
    out << makerYear << std::endl;
    out << std::endl;
    out << "----Objective------------------------------------------------------------------\n";
    out << "In each level...\n  1) Get all three energy coins\n  2) Get the ball in the hole\n";
    out << "  3) Make sure you don't use too many strokes! (indicated on the bottom)\n";
    out << rule;
    out << "NOTE: Switch to 16-bit color mode for optimal performance\n\n";
    out << "Press any key to continue...";
}

void writeControlsPage(std::ostream& out)
{
    out << "----Controls-------------------------------------------------------------------\n";
    out << "There are two modes... Rotate and Swing." << std::endl;
    out << "  Rotate: While holding down the left mouse button..." << std::endl;
    out << "    Make small circles with the mouse to rotate the putter around the ball."
        << std::endl << std::endl;
    out << "  Swing: While holding down the right mouse button..." << std::endl;
    out << "    Slowly move the mouse up and down to control the putter." << std::endl;
    out << "    When you're ready to swing, hit the ball with the desired velocity."
        << std::endl << std::endl;
    out << "  Left and Right - Rotate the camera around the ball." << std::endl;
    out << "  Up and Down - Zoom the camera in and out." << std::endl << std::endl;
    out << "  TIP: Alter the camera frequently!" << std::endl;
    out << rule;
    out << "This is just a fragment of Pelmora.  It is constantly being updated and\n";
    out << "improved.";
    out << "  See the following web site for current versions of Pelmora andother games...\n\n";
    out << makerAddress << " \n\n";
    out << "KEEP THIS WINDOW OPEN!\nPress any key to start...";
}

std::string windowObjectivePage()
{
    // In a string stream std::endl just adds a \n, so the page comes out with the same characters
    // as on the console.
    std::ostringstream page;
    writeObjectivePage(page);
    return page.str();
}

std::string windowControlsPage()
{
    std::ostringstream console;
    writeControlsPage(console);
    std::string page = console.str();
    // Must match the zoom line of writeControlsPage to the letter, spaces and line end included.
    // Were it not found, find would give npos, and adding the 44 characters of zoom would wrap
    // round to 43, putting the keys in the middle of the heading. Reword both together.
    const std::string zoom = "  Up and Down - Zoom the camera in and out.\n";
    // The insertion point is just past the zoom line's own line end, so the keys join the camera
    // lines and the blank line before the TIP stays below them.
    page.insert(page.find(zoom) + zoom.size(),
                "  A and D - Turn the putter left and right in small steps.\n"
                "  Space - Hold to draw the putter back (longer is harder), release to swing.\n"
                "  H or F1 - Show the controls again.  P - Pause.  M - Sound off and on.\n"
                "  F11 or Alt+Enter - Full screen.  Escape - Leave the game.\n");
    return page;
}

}  // namespace pelmora
