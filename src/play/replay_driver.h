// play/replay_driver.h — a game played from recorded input, in the window or without one,
// and the player's input recorded as it reaches the callbacks.
#pragma once

#include <cstdint>
#include <vector>

#include "play/input_log.h"

namespace pelmora {

// After the input runs out, how long a headless run waits for the ball to rest.
constexpr std::uint64_t restWaitSteps = 10000000;

// The input callbacks that hand each event to the game and then write it to the recorder.
void startRecording(InputRecorder* recorder);
void recordMouseButton(int button, int state, int x, int y);
void recordMouseMotion(int x, int y);
void recordSpecialKey(int key, int x, int y);

// Registers the window's mouse, key and idle callbacks for the player's own game (the idle
// one also keeps the stroke map when one is recording), and connects the keys-alone putter;
// while a recorder is started, the recording ones.
void handOverToPlayer();

// The idle callback of the player's own game: the keys-alone putter's due events, then a step.
void playerIdle();

// Unregisters the window's mouse and key callbacks and disconnects the keys-alone putter: a
// replay or the demo is playing.
void ignorePlayerInput();

// The window's idle callback during a replay: delivers the events due at this step (written
// to the recorder too, when one is started), then steps as usual. Once the recording has run
// out and the ball rests, the player's own input counts again.
void startWindowReplay(std::vector<InputEvent> events);
void replayIdle();

// How a replay in the window or on the page is shown. None of these changes the game played:
// the same events reach the same steps; only the drawn frames and the waits between them differ.
extern bool replayPaused;       // P: no step runs until it is pressed again
extern int replaySpeed;         // 1, 2 or 4 (keys 1, 2, 4): a drawn frame shows 13 × this many steps
extern bool skippingToStroke;   // N: playing on with no waits until the next stroke is struck

bool replayShowing();           // a replay plays in the window: its keys act
bool replayHeld();              // paused and not skipping: the step must not run
// The replay's keys (P, 1, 2, 4, N): true when the key acted, false for any other key or when
// no replay is showing.
bool replayKey(unsigned char key);

// What initScene sets up for the game, without a window: the hole and the course layout.
void setUpHeadlessGame();

// Plays the events with no window, no pacing and no pauses; an event due at an earlier step
// than the game has reached is delivered at once. The game's endings end the
// process as usual; a recording that runs out ends the run once the ball rests, printing
// "replay ended: ..." and returning 0 (3 if the ball does not rest within restWaitSteps).
int runHeadless(const std::vector<InputEvent>& events);

}  // namespace pelmora
