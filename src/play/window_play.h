// play/window_play.h — the game the window (or the page) shows, and what plays it: the
// player's own input, a recording or the demo. Every step is taken here, then watched by the
// map, paced to 13 steps a frame, and drawn; the ending is handed to whoever started it.
//
// The window's game is the one game value the toolkit's callbacks act on: they carry no
// context of their own, so it lives here, for the length of the window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "course/game.h"
#include "map/stroke_map.h"
#include "replay/input_log.h"

namespace pelmora {

enum class PlayMode { player, demo, replay };

struct WindowPlay {
    PlayMode mode = PlayMode::player;
    std::vector<InputEvent> recording;     // what a replay plays
    InputRecorder* recorder = nullptr;     // where every event the game takes is written, if anywhere
    StrokeMapRecorder* map = nullptr;      // what watches the game's steps, if anything
    std::optional<std::vector<InputEvent>> ghostRecording;   // a recorded game raced beside this one
    // Called once, when the game has ended, from within the step that ended it. The window
    // stops stepping it from then on.
    std::function<void(Game& game)> ended;
};

// A fresh game in the window, played as asked: the window's mouse, keys and idle callbacks
// are registered for it. The window (and its scene) must exist.
void startWindowPlay(WindowPlay play);

Game& windowGame();            // the game the window shows
const Game* windowGhost();     // the ghost's game beside it, or null
// "You: 5 strokes, won. Ghost: 4 strokes, won.": once the window's game has ended, it against
// the ghost's, the ghost played on to where its recording ends; empty until then, and without
// a ghost.
const std::string& windowRaceComparison();
bool windowPlayThinking();     // the demo is deciding a stroke

// The player's own input counts from now on (a replay's recording has run out).
void handOverToPlayer();

// P, or the window hidden: the player's own game holds still where it is. No step runs and
// no new input reaches it (a key let go still counts), so nothing the recording lacks enters
// the game; resumed, it goes on from exactly there. Does nothing while the player's own input
// does not play (a replay showing, the demo, an ending).
void pausePlayerGame(bool paused);
bool playerGamePaused();
// The window's mouse and keys do nothing more: the game has ended, or a replay or the demo plays.
void ignorePlayerInput();

// How a replay in the window or on the page is shown. None of these changes the game played:
// the same events reach the same steps; only the drawn frames and the waits between them differ.
struct ReplayView {
    bool paused = false;       // P: no step runs until it is pressed again
    int speed = 1;             // 1, 2 or 4 (keys 1, 2, 4): a drawn frame shows 13 × this many steps
    bool skipping = false;     // N: playing on with no waits until the next stroke is struck
};
const ReplayView& replayView();
bool replayShowing();          // a replay plays in the window: its keys act
bool replayHeld();             // paused and not skipping: the step must not run
// The replay's keys (P, 1, 2, 4, N): true when the key acted, false for any other key or when
// no replay is showing.
bool replayKey(unsigned char key);

// The keys-alone putter's keys, for the window's game: true when the putter took the key.
bool windowPutterKey(unsigned char key, bool down);
// The arrow keys and F10, for the window's game (recorded when a recorder is given).
void windowCameraKey(int key, int x, int y);

}  // namespace pelmora
