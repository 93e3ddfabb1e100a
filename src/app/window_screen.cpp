#include "app/window_screen.h"

#include <GL/freeglut.h>
#include <iostream>
#include <utility>

#include "app/controls_card.h"
#include "app/frame_log.h"
#include "app/intro_pages.h"
#include "platform/console.h"
#include "play/window_play.h"
#include "render/ending_text.h"
#include "render/frame_rendering.h"
#include "render/text_page.h"

namespace pelmora {

namespace {

enum class Page { none, objective, controls };
Page page = Page::none;               // the intro page the window shows, if any
std::function<void()> afterIntro;     // what comes once the controls page is closed
bool cardShown = false;               // H or F1 shows the controls card over the game
bool hiddenPause = false;             // the game paused because its window was hidden

void displayPage() { displayTextPage(page == Page::objective ? windowObjectivePage() : windowControlsPage()); }

void displayGame()
{
    Game& game = windowGame();
    if (playerGamePaused()) {
        // The camera eases towards the ball frame by frame: held too, so that a paused game
        // redrawn (uncovered, resized, full screen) shows the very same picture.
        const CameraState held = game.camera;
        drawFrame(game, windowGhost());
        game.camera = held;
        drawEndingText("PAUSED", "P plays on");
    } else {
        drawFrame(game, windowGhost());
    }
    if (cardShown)
        drawTextPanel(controlsCardText());
    glutSwapBuffers();
    logFrame();
}

// A button let go closes the page: its press came before and no release is left for the game.
void pageClick(int, int state, int, int)
{
    if (state == GLUT_UP)
        introKey();
}

}  // namespace

void showIntroInWindow(std::function<void()> next)
{
    afterIntro = std::move(next);
    page = Page::objective;
    writeObjectivePage(std::cout);
    std::cout << std::flush;
    glutDisplayFunc(displayPage);
    glutMouseFunc(pageClick);
    glutPostRedisplay();
}

bool introKey()
{
    switch (page) {
    case Page::none:
        return false;
    case Page::objective:
        page = Page::controls;
        clearConsole();
        writeControlsPage(std::cout);
        std::cout << std::flush;
        glutPostRedisplay();
        return true;
    case Page::controls:
        page = Page::none;
        std::cout << "GAME STARTED!\n" << std::flush;
        glutMouseFunc(nullptr);
        std::exchange(afterIntro, {})();
        return true;
    }
    return false;
}

void showGameInWindow()
{
    glutDisplayFunc(displayGame);
    glutPostRedisplay();
}

void toggleControlsCard()
{
    cardShown = !cardShown;
    if (cardShown)
        writeControlsCard(std::cout);
    glutPostRedisplay();
}

void noticeWindowStatus(int state)
{
    const bool hidden = state == GLUT_HIDDEN || state == GLUT_FULLY_COVERED;
    if (hidden && !playerGamePaused()) {
        pausePlayerGame(true);
        hiddenPause = playerGamePaused();
    } else if (!hidden && hiddenPause) {
        hiddenPause = false;
        pausePlayerGame(false);
    }
}

}  // namespace pelmora
