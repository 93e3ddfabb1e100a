#include "app/play_again.h"

#include <GL/freeglut.h>
#include <iostream>

#include "platform/console.h"

namespace pelmora {

namespace {
constexpr int ctrlD = 4;   // in the key wait's mode the terminal hands it over as a byte
}

bool askToPlayAgain()
{
    if (glutGet(GLUT_INIT_STATE))
        glutExit();   // the terminal the player answers in comes to the front
    std::cout << "\nPress Enter to play again, or Escape or q to close." << std::flush;
    for (;;) {
        const int key = readKey();
        if (key == '\n' || key == '\r') {
            std::cout << "\n\n";
            return true;
        }
        if (key == endOfInput || key == escapeKey || key == 'q' || key == 'Q' || key == ctrlD) {
            std::cout << "\n";
            return false;
        }
    }
}

}  // namespace pelmora
