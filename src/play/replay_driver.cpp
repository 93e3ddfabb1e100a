#include "play/replay_driver.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <utility>

#include "controls/camera.h"
#include "controls/key_putter.h"
#include "controls/putter.h"
#include "course/course_layout.h"
#include "game/game_state.h"
#include "platform/clock.h"
#include "play/stroke_map.h"
#include "simulation/frame_driver.h"

namespace pelmora {

namespace {

InputRecorder* activeRecorder = nullptr;   // where live input is written while recording
std::vector<InputEvent> replayEvents;      // the recording being shown in the window
std::size_t nextReplayEvent = 0;           // the first of them not yet delivered
bool showingReplay = false;                // replayIdle is the idle callback
int checkpointsUndrawn = 0;                // checkpoints passed since the last drawn frame

// While skipping, a frame is drawn (with no wait) every this many checkpoints: the viewer
// sees the game run on at twenty times its pace.
constexpr int skipCheckpointsPerFrame = 20;

void printReplayEnd(const char* why)
{
    std::printf("replay ended: %sstrokes %d, coins %d, ball %.9g %.9g %.9g\n", why, strokeCount,
                coinsCollected, ballX, ballY, ballZ);
}

}  // namespace

bool replayPaused = false;
int replaySpeed = 1;
bool skippingToStroke = false;

void handOverToPlayer()
{
    showingReplay = false;
    const ButtonOutput button = activeRecorder ? recordMouseButton : mouseButton;
    const MotionOutput motion = activeRecorder ? recordMouseMotion : mouseMotion;
    glutMouseFunc(button);
    glutMotionFunc(motion);
    glutSpecialFunc(activeRecorder ? recordSpecialKey : specialKey);
    connectKeyPutter(button, motion);
    glutIdleFunc(playerIdle);
}

void playerIdle()
{
    stepKeyPutter();
    idleOnMap();
}

void startRecording(InputRecorder* recorder) { activeRecorder = recorder; }

void recordMouseButton(int button, int state, int x, int y)
{
    activeRecorder->write(handleLiveEvent(InputEvent::Kind::button, button, state, x, y));
}

void recordMouseMotion(int x, int y)
{
    activeRecorder->write(handleLiveEvent(InputEvent::Kind::motion, x, y));
}

void recordSpecialKey(int key, int x, int y)
{
    activeRecorder->write(handleLiveEvent(InputEvent::Kind::key, key, x, y));
}

void ignorePlayerInput()
{
    glutMouseFunc(nullptr);
    glutMotionFunc(nullptr);
    glutSpecialFunc(nullptr);
    connectKeyPutter(nullptr, nullptr);
}

void startWindowReplay(std::vector<InputEvent> events)
{
    replayEvents = std::move(events);
    nextReplayEvent = 0;
    showingReplay = true;
    replayPaused = false;
    replaySpeed = 1;
    skippingToStroke = false;
    checkpointsUndrawn = 0;
    ignorePlayerInput();
    glutIdleFunc(replayIdle);
}

// A stroke is struck when the ball rested before this step's events and moves after them.
void replayIdle()
{
    if (replayHeld()) {
        sleepMs(frameFloorMs);   // nothing changes meanwhile; the keys are answered between calls
        return;
    }
    const bool resting = !ballMoving;
    while (nextReplayEvent < replayEvents.size() && replayEvents[nextReplayEvent].step <= gameSteps) {
        const InputEvent& event = replayEvents[nextReplayEvent++];
        deliverEvent(event);
        if (activeRecorder)
            activeRecorder->write(event);
    }
    if (resting && ballMoving)
        skippingToStroke = false;
    stepGame();
    recordMapStep();
    const bool frameDue = countStep();
    if (nextReplayEvent == replayEvents.size() && !ballMoving && !ballHeldByWindmill)
        handOverToPlayer();   // the recording's last stroke has come to rest
    if (!frameDue)
        return;
    if (skippingToStroke && showingReplay) {
        if (++checkpointsUndrawn >= skipCheckpointsPerFrame) {
            checkpointsUndrawn = 0;
            glutPostRedisplay();
        }
        return;
    }
    if (++checkpointsUndrawn < (showingReplay ? replaySpeed : 1))
        return;
    checkpointsUndrawn = 0;
    waitForFrameFloor();
    glutPostRedisplay();
}

bool replayShowing() { return showingReplay; }

bool replayHeld() { return showingReplay && replayPaused && !skippingToStroke; }

bool replayKey(unsigned char key)
{
    if (!showingReplay)
        return false;
    switch (key) {
    case 'p':
    case 'P':
        replayPaused = !replayPaused;
        return true;
    case '1':
    case '2':
    case '4':
        replaySpeed = key - '0';
        return true;
    case 'n':
    case 'N':
        skippingToStroke = true;
        return true;
    default:
        return false;
    }
}

void setUpHeadlessGame()
{
    holeX = -6.0;
    holeZ = -4.0;
    layOutCourse();
}

int runHeadless(const std::vector<InputEvent>& events)
{
    installSleep([](std::uint32_t) {});   // the endings' pause is for a player watching
    std::size_t next = 0;
    std::uint64_t stepsAfterInput = 0;
    for (;;) {
        while (next < events.size() && events[next].step <= gameSteps)
            deliverEvent(events[next++]);
        if (next == events.size()) {
            if (!ballMoving) {
                printReplayEnd("");
                return 0;
            }
            if (stepsAfterInput++ == restWaitSteps) {
                printReplayEnd("the ball did not come to rest: ");
                return 3;
            }
        }
        stepGame();
        recordMapStep();
    }
}

}  // namespace pelmora
