#include "play/window_play.h"

#include <GL/freeglut.h>
#include <optional>
#include <utility>

#include "controls/camera.h"
#include "controls/key_putter.h"
#include "controls/putter.h"
#include "course/course_layout.h"
#include "demo/demo_driver.h"
#include "platform/clock.h"
#include "replay/ghost.h"
#include "replay/replay_driver.h"
#include "simulation/frame_driver.h"

namespace pelmora {

namespace {

// While skipping, a frame is drawn (with no wait) every this many checkpoints: the viewer
// sees the game run on at twenty times its pace.
constexpr int skipCheckpointsPerFrame = 20;

Game shown;                    // the window's game
KeyPutter keys;                // the keyboard's putter gestures, for the player's own input
WindowPlay play;               // how it is played
ReplayCursor replay;           // the recording being shown, in a replay
std::optional<Demo> demo;      // the demo's player, in the demo
std::optional<Ghost> ghost;    // the raced game, when there is one
StrikeCounter strikes;         // the window's game's strikes, which the ghost follows
bool showingReplay = false;    // the replay's idle callback steps the game
bool playerInput = false;      // the window's mouse and keys reach the game
ReplayView view;
int checkpointsUndrawn = 0;    // checkpoints passed since the last drawn frame

// The window's input: straight to the game, or through the recorder, clock readings and all.
void liveButton(int button, int state, int x, int y)
{
    if (play.recorder)
        play.recorder->write(handleLiveEvent(shown, InputEvent::Kind::button, button, state, x, y));
    else
        mouseButton(shown, button, state, x, y);
}

void liveMotion(int x, int y)
{
    if (play.recorder)
        play.recorder->write(handleLiveEvent(shown, InputEvent::Kind::motion, x, y));
    else
        mouseMotion(shown, x, y);
}

void liveKey(int key, int x, int y)
{
    if (play.recorder)
        play.recorder->write(handleLiveEvent(shown, InputEvent::Kind::key, key, x, y));
    else
        specialKey(shown, key);
}

// The step that ended the game is not watched; whoever started the game hears of it once.
bool endedNow()
{
    if (!shown.ended())
        return false;
    glutIdleFunc(nullptr);
    ignorePlayerInput();
    if (play.ended)
        play.ended(shown);
    return true;
}

void watchStep()
{
    strikes.watch(shown);
    if (ghost)
        ghost->follow(strikes.strikes());
    if (play.map)
        play.map->recordStep(shown);
}

// A step of the game, watched, and the frame it belongs to paced and asked for.
void stepAndDraw()
{
    stepGame(shown);
    if (endedNow())
        return;
    if (paceFrame(shown.pace))
        glutPostRedisplay();
    watchStep();
}

void playerIdle()
{
    keys.step(shown);
    stepAndDraw();
}

void demoIdle()
{
    demo->deliverInput(shown);
    stepAndDraw();
}

// A stroke is struck when the ball rested before this step's events and moves after them.
void replayIdle()
{
    if (replayHeld()) {
        sleepMs(frameFloorMs);   // nothing changes meanwhile; the keys are answered between calls
        return;
    }
    const bool resting = !shown.ball.moving;
    replay.deliverDue(shown, play.recorder);
    if (resting && shown.ball.moving)
        view.skipping = false;
    stepGame(shown);
    if (endedNow())
        return;
    watchStep();
    const bool frameDue = countStep(shown.pace);
    if (replay.finished() && !shown.ball.moving && !shown.ball.heldByWindmill)
        handOverToPlayer();   // the recording's last stroke has come to rest
    if (!frameDue)
        return;
    if (view.skipping && showingReplay) {
        if (++checkpointsUndrawn >= skipCheckpointsPerFrame) {
            checkpointsUndrawn = 0;
            glutPostRedisplay();
        }
        return;
    }
    if (++checkpointsUndrawn < (showingReplay ? view.speed : 1))
        return;
    checkpointsUndrawn = 0;
    waitForFrameFloor(shown.pace);
    glutPostRedisplay();
}

}  // namespace

void startWindowPlay(WindowPlay how)
{
    play = std::move(how);
    shown = freshGame();
    keys = KeyPutter();
    demo.reset();
    ghost.reset();
    if (play.raced)
        ghost.emplace(play.ghostRecording);
    strikes = StrikeCounter();
    view = ReplayView();
    checkpointsUndrawn = 0;
    if (play.map)
        play.map->start(shown);
    switch (play.mode) {
    case PlayMode::player:
        handOverToPlayer();
        break;
    case PlayMode::replay:
        replay = ReplayCursor(std::move(play.recording));
        ignorePlayerInput();
        showingReplay = true;
        glutIdleFunc(replayIdle);
        break;
    case PlayMode::demo:
        demo.emplace(SearchSize(), play.recorder);
        ignorePlayerInput();
        glutIdleFunc(demoIdle);
        break;
    }
}

Game& windowGame() { return shown; }

const Game* windowGhost() { return ghost ? &ghost->game() : nullptr; }

std::string windowRaceComparison() { return ghost ? raceComparison(shown, ghost->finalGame()) : std::string(); }

bool windowPlayThinking() { return demo && demo->thinking(); }

void handOverToPlayer()
{
    showingReplay = false;
    playerInput = true;
    glutMouseFunc(liveButton);
    glutMotionFunc(liveMotion);
    keys.connect(liveButton, liveMotion);
    glutIdleFunc(playerIdle);
}

void ignorePlayerInput()
{
    playerInput = false;
    glutMouseFunc(nullptr);
    glutMotionFunc(nullptr);
    keys.connect({}, {});
}

const ReplayView& replayView() { return view; }

bool replayShowing() { return showingReplay; }

bool replayHeld() { return showingReplay && view.paused && !view.skipping; }

bool replayKey(unsigned char key)
{
    if (!showingReplay)
        return false;
    switch (key) {
    case 'p':
    case 'P':
        view.paused = !view.paused;
        return true;
    case '1':
    case '2':
    case '4':
        view.speed = key - '0';
        return true;
    case 'n':
    case 'N':
        view.skipping = true;
        return true;
    default:
        return false;
    }
}

bool windowPutterKey(unsigned char key, bool down) { return keys.handleKey(shown, key, down); }

void windowCameraKey(int key, int x, int y)
{
    if (playerInput)
        liveKey(key, x, y);
}

}  // namespace pelmora
