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

void printReplayEnd(const char* why)
{
    std::printf("replay ended: %sstrokes %d, coins %d, ball %.9g %.9g %.9g\n", why, strokeCount,
                coinsCollected, ballX, ballY, ballZ);
}

}  // namespace

void handOverToPlayer()
{
    glutMouseFunc(mouseButton);
    glutMotionFunc(mouseMotion);
    glutSpecialFunc(specialKey);
    connectKeyPutter(mouseButton, mouseMotion);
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
    ignorePlayerInput();
    glutIdleFunc(replayIdle);
}

void replayIdle()
{
    while (nextReplayEvent < replayEvents.size() && replayEvents[nextReplayEvent].step <= gameSteps)
        deliverEvent(replayEvents[nextReplayEvent++]);
    if (nextReplayEvent == replayEvents.size())
        handOverToPlayer();
    idleOnMap();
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
