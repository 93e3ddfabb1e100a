#include "app/window_ending.h"

#include <GL/freeglut.h>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/console.h"
#include "play/window_play.h"
#include "render/ending_text.h"

namespace pelmora {

namespace {

enum class Leaving { no, escape, windowClosed };
Leaving leaving = Leaving::no;   // how the player asked to leave the game, if they did
std::string shownEnding;   // the text of the ending the window shows, once the game has ended

void displayShownEnding() { displayEnding(windowGame(), shownEnding.c_str(), windowGhost()); }

// The ending's pause with the window alive: redrawn when uncovered, Escape and closing heard.
void pauseServingTheWindow(std::uint32_t ms)
{
    const std::uint32_t start = realTimeMs();
    while (leaving == Leaving::no && realTimeMs() - start < ms) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void noticeClosing()
{
    if (leaving == Leaving::no)
        leaving = Leaving::windowClosed;
}

}  // namespace

void watchTheWindow()
{
    leaving = Leaving::no;
    installSleep({});
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutCloseFunc(noticeClosing);
}

void showEndingInWindow(const std::string& text)
{
    shownEnding = text;
    glutDisplayFunc(displayShownEnding);
    displayShownEnding();
    installSleep(pauseServingTheWindow);
}

bool leftTheGame() { return leaving != Leaving::no; }

bool quitKey(unsigned char key)
{
    if (key != escapeKey)
        return false;
    leaving = Leaving::escape;
    glutLeaveMainLoop();
    return true;
}

const char* leavingSentence()
{
    return leaving == Leaving::escape ? "The player pressed Escape" : "The window was closed";
}

}  // namespace pelmora
