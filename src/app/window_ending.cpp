#include "app/window_ending.h"

#include <GL/freeglut.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "platform/clock.h"
#include "platform/console.h"
#include "play/window_play.h"
#include "render/ending_text.h"

namespace pelmora {

namespace {

enum class Leaving { no, escape, windowClosed };
Leaving leaving = Leaving::no;   // how the player asked to leave the game, if they did
std::string shownEnding;   // the text of the ending the window shows, once the game has ended
std::function<void()> playAgain;   // Enter or a click, while the ending waits for the player

constexpr const char* playAgainCaption = "Enter or a click: play again     Escape: quit";

void displayShownEnding()
{
    displayEnding(windowGame(), shownEnding.c_str(), windowGhost(), playAgain ? playAgainCaption : nullptr);
}

// A fresh game, once the ending's own callbacks are out of the way.
void startAgain()
{
    glutMouseFunc(nullptr);
    std::exchange(playAgain, {})();
}

// The button let go plays again: no release is left over for the new game.
void endingClick(int, int state, int, int)
{
    if (state == GLUT_UP)
        startAgain();
}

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
    playAgain = {};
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

void offerToPlayAgain(std::function<void()> again)
{
    playAgain = std::move(again);
    installSleep({});
    glutMouseFunc(endingClick);
    glutPostRedisplay();
}

bool playAgainKey(unsigned char key)
{
    if (!playAgain || (key != '\r' && key != '\n'))
        return false;
    startAgain();
    return true;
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
