#include "play/window_play.h"

#include <GL/freeglut.h>
#include <cctype>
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

// Everything the window's play holds, one value: a new game starts from a fresh one.
struct WindowSession {
    Game shown;                        // the window's game, fresh as a play starts
    KeyPutter keys;                    // the keyboard's putter gestures, for the player's own input
    WindowPlay play;                   // how it is played
    ReplayCursor replay;               // the recording being shown, in a replay
    std::optional<Demo> demo;          // the demo's player, in the demo
    std::optional<Ghost> ghost;        // the raced game, when there is one
    std::string race;                  // the race's comparison, once the game has ended
    bool showingReplay = false;        // the replay's idle callback steps the game
    bool playerInput = false;          // the window's mouse and keys reach the game
    bool paused = false;               // the player's own game holds still
    ReplayView view;
    int checkpointsUndrawn = 0;        // checkpoints passed since the last drawn frame
};

// The toolkit's callbacks carry no context: the session they act on is this one.
WindowSession session;

// The window's input: straight to the game, or through the recorder, clock readings and all.
void liveButton(int button, int state, int x, int y)
{
    if (session.play.recorder)
        session.play.recorder->write(handleLiveEvent(session.shown, InputEvent::Kind::button, button, state, x, y));
    else
        mouseButton(session.shown, button, state, x, y);
}

void liveMotion(int x, int y)
{
    if (session.play.recorder)
        session.play.recorder->write(handleLiveEvent(session.shown, InputEvent::Kind::motion, x, y));
    else
        mouseMotion(session.shown, x, y);
}

void liveKey(int key, int x, int y)
{
    if (session.play.recorder)
        session.play.recorder->write(handleLiveEvent(session.shown, InputEvent::Kind::key, key, x, y));
    else
        specialKey(session.shown, key);
}

// The step that ended the game is not watched; whoever started the game hears of it once.
bool endedNow()
{
    if (!session.shown.ended())
        return false;
    glutIdleFunc(nullptr);
    ignorePlayerInput();
    if (session.ghost)   // its recording played on to where it ends, once
        session.race = raceComparison(session.shown, session.ghost->finalGame());
    if (session.play.ended)
        session.play.ended(session.shown);
    return true;
}

void watchStep()
{
    if (session.ghost)
        session.ghost->follow(session.shown);
    if (session.play.map)
        session.play.map->recordStep(session.shown);
}

// A step of the game, watched, and the frame it belongs to paced and asked for.
void stepAndDraw()
{
    stepGame(session.shown);
    if (endedNow())
        return;
    if (paceFrame(session.shown.pace))
        glutPostRedisplay();
    watchStep();
}

void playerIdle()
{
    session.keys.step(session.shown);
    stepAndDraw();
}

void demoIdle()
{
    session.demo->deliverInput(session.shown);
    stepAndDraw();
}

// A stroke is struck when the ball rested before this step's events and moves after them.
void replayIdle()
{
    if (replayHeld()) {
        sleepMs(frameFloorMs);   // nothing changes meanwhile; the keys are answered between calls
        return;
    }
    const bool resting = !session.shown.ball.moving;
    session.replay.deliverDue(session.shown, session.play.recorder);
    if (resting && session.shown.ball.moving)
        session.view.skipping = false;
    stepGame(session.shown);
    if (endedNow())
        return;
    watchStep();
    const bool frameDue = countStep(session.shown.pace);
    if (session.replay.finished() && !session.shown.ball.moving && !session.shown.ball.heldByWindmill)
        handOverToPlayer();   // the recording's last stroke has come to rest
    if (!frameDue)
        return;
    if (session.view.skipping && session.showingReplay) {
        if (++session.checkpointsUndrawn >= skipCheckpointsPerFrame) {
            session.checkpointsUndrawn = 0;
            glutPostRedisplay();
        }
        return;
    }
    if (++session.checkpointsUndrawn < (session.showingReplay ? session.view.speed : 1))
        return;
    session.checkpointsUndrawn = 0;
    waitForFrameFloor(session.shown.pace);
    glutPostRedisplay();
}

}  // namespace

void startWindowPlay(WindowPlay how)
{
    session = WindowSession();
    session.shown = freshGame();
    session.play = std::move(how);
    if (session.play.ghostRecording)
        session.ghost.emplace(*session.play.ghostRecording);
    if (session.play.map)
        session.play.map->start(session.shown);
    switch (session.play.mode) {
    case PlayMode::player:
        handOverToPlayer();
        break;
    case PlayMode::replay:
        session.replay = ReplayCursor(std::move(session.play.recording));
        ignorePlayerInput();
        session.showingReplay = true;
        glutIdleFunc(replayIdle);
        break;
    case PlayMode::demo:
        session.demo.emplace(SearchSize(), session.play.recorder);
        ignorePlayerInput();
        glutIdleFunc(demoIdle);
        break;
    }
}

Game& windowGame() { return session.shown; }

const Game* windowGhost() { return session.ghost ? &session.ghost->game() : nullptr; }

const std::string& windowRaceComparison() { return session.race; }

bool windowPlayThinking() { return session.demo && session.demo->thinking(); }

namespace {

// The player's mouse and the steps of the game, as the player plays.
void listenToPlayer()
{
    glutMouseFunc(liveButton);
    glutMotionFunc(liveMotion);
    glutIdleFunc(playerIdle);
}

}  // namespace

void handOverToPlayer()
{
    session.showingReplay = false;
    session.playerInput = true;
    session.keys.connect(liveButton, liveMotion);
    listenToPlayer();
}

void pausePlayerGame(bool paused)
{
    if (!session.playerInput || paused == session.paused)
        return;
    session.paused = paused;
    if (paused) {
        glutIdleFunc(nullptr);
        glutMouseFunc(nullptr);
        glutMotionFunc(nullptr);
    } else {
        listenToPlayer();
    }
    glutPostRedisplay();
}

bool playerGamePaused() { return session.paused; }

void ignorePlayerInput()
{
    session.paused = false;
    session.playerInput = false;
    glutMouseFunc(nullptr);
    glutMotionFunc(nullptr);
    session.keys.connect({}, {});
}

const ReplayView& replayView() { return session.view; }

bool replayShowing() { return session.showingReplay; }

bool replayHeld() { return session.showingReplay && session.view.paused && !session.view.skipping; }

bool replayKey(unsigned char key)
{
    if (!session.showingReplay)
        return false;
    switch (key) {
    case 'p':
    case 'P':
        session.view.paused = !session.view.paused;
        return true;
    case '1':
    case '2':
    case '4':
        session.view.speed = key - '0';
        return true;
    case 'n':
    case 'N':
        session.view.skipping = true;
        return true;
    default:
        return false;
    }
}

bool windowPutterKey(unsigned char key, bool down)
{
    if (session.paused && down)
        return std::tolower(key) == 'a' || std::tolower(key) == 'd' || key == ' ';
    return session.keys.handleKey(session.shown, key, down);
}

void windowCameraKey(int key, int x, int y)
{
    if (session.playerInput && !session.paused)
        liveKey(key, x, y);
}

}  // namespace pelmora
