// The game on a page: the page asks for the intro's texts, then starts a game, the demo or a
// replay, with a recorded game raced beside it if asked; the browser's animation frames drive
// the steps by the game's own frame rule, and the game's ending is shown on the page instead
// of ending a process. Whatever plays is recorded as the desktop records a game, in the page's
// memory.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "app/best_game_record.h"
#include "app/intro_pages.h"
#include "controls/camera.h"
#include "gl/fixed_function.h"
#include "gl/toolkit.h"
#include "platform/clock.h"
#include "play/game_ending.h"
#include "play/window_play.h"
#include "render/frame_rendering.h"
#include "render/scene.h"
#include "replay/input_log.h"
#include "simulation/frame_driver.h"
#include "simulation/state_text.h"

namespace {

using namespace pelmora;

// The page's numbers for the modes.
constexpr PlayMode modes[] = {PlayMode::player, PlayMode::demo, PlayMode::replay};

std::string pageText;                    // the text last handed to the page
std::uint32_t pauseBeforeEndingMs = 0;   // the sleeps the game asked for since it started
long framesPlayed = 0;                   // frames played since the game started, drawn or caught up
long holdAfterFrames = -1;               // the frame after which the picture stays still; -1 never
InputRecorder pageRecord;                // the events the game took, in the desktop's log format
std::optional<std::vector<InputEvent>> ghostRecording;   // what the next game started races, if anything

EM_JS(void, showEndingOnPage, (int code, int pauseMs), { Module.gameEnded(code, pauseMs); });
EM_JS(void, tellFrameDrawn, (double workMs), { Module.frameDrawn(workMs); });
EM_JS(void, tellHeld, (), { Module.held(); });

// A sleep would stop the page: it is added up, and the page waits that long before it shows
// the ending (the hole-out's pause, during which nothing is drawn, as in the window).
void addToPause(std::uint32_t ms) { pauseBeforeEndingMs += ms; }

// The game's ending, told on the console as the desktop tells it (the race's comparison
// after it); the page shows it itself.
[[noreturn]] void endOnPage(Game& game)
{
    const int code = tellEnding(*game.ending, {});
    const std::string race = windowRaceComparison();
    if (!race.empty())
        std::cout << race << std::endl;
    emscripten_cancel_main_loop();
    showEndingOnPage(code, int(pauseBeforeEndingMs));
    emscripten_unwind_to_js_event_loop();
}

// The page's checkpoints lie on a grid of their own, each 50 ms after the last one rather than
// after the animation frame that met it, so that the frames keep the game's 20 a second on
// any display whose animation frames come faster, and the page plays 13 steps for every
// checkpoint its clock has passed where they come slower. The grid starts half an animation
// frame before the frame that starts it: the frame that meets a checkpoint then comes after
// it however its time wavers within that tolerance. No frame comes before its checkpoint.
constexpr double catchUpLimitMs = 1000;   // later than this (a hidden page, a held replay), the grid starts afresh
std::optional<double> lastAnimationFrameMs;   // on the page's clock
double nextCheckpointMs = 0.0;
bool onTheGrid = false;

// One frame's steps, up to the redraw request of its checkpoint; false when the replay is
// held first (a stroke skipped while paused stops held where the next one starts, and no
// frame is asked for then). The page waits for the checkpoint itself: the game's own wait
// finds its 50 ms passed.
bool playFrame(Game& game)
{
    game.pace.lastPaceTime = currentTimeMs() - frameFloorMs;
    while (!web::takeRedisplay()) {
        if (replayHeld())
            return false;
        web::runIdle();
    }
    return true;
}

// One animation frame: the frames of every checkpoint passed since the last one played, the
// last of them drawn.
void animationFrame()
{
    const double now = emscripten_get_now();
    const std::optional<double> last = std::exchange(lastAnimationFrameMs, now);
    if (replayHeld() || !last) {
        onTheGrid = false;
        return;
    }
    if (onTheGrid && now < nextCheckpointMs)
        return;
    if (!onTheGrid || now - nextCheckpointMs > catchUpLimitMs) {
        nextCheckpointMs = now - std::min(now - *last, double(frameFloorMs)) / 2;
        onTheGrid = true;
    }
    Game& game = windowGame();
    const double start = emscripten_get_now();
    for (;;) {
        if (!playFrame(game)) {
            onTheGrid = false;   // held: nothing more is drawn, as in the window
            return;
        }
        nextCheckpointMs += frameFloorMs;
        if (++framesPlayed == holdAfterFrames || nextCheckpointMs > now)
            break;
        updateCameraDistance(game.camera, game.ball);   // as the frame would, had it been drawn
    }
    display(game, windowGhost());
    tellFrameDrawn(emscripten_get_now() - start);
    if (framesPlayed == holdAfterFrames) {
        emscripten_cancel_main_loop();
        tellHeld();
    }
}

// The bytes the page hands over, NUL characters and all: a log is checked by what it holds,
// not cut at its first NUL.
std::string bytesOf(const char* bytes, int length)
{
    return bytes && length > 0 ? std::string(bytes, std::size_t(length)) : std::string();
}

// A log read as a replay reads it: its events, or why it cannot be played.
ParsedLog readLog(const char* bytes, int length)
{
    ParsedLog log;
    try {
        std::istringstream in(bytesOf(bytes, length));
        log = parseInputLog(in);
    } catch (const std::bad_alloc&) {   // more events than the page's memory holds
        log.error = "the page has not the memory for its events";
    }
    if (log.error.empty() && !log.warning.empty())
        std::cerr << "pelmora: " << log.warning << "\n";   // the browser's console
    return log;
}

// The canvas's drawing size: the game's own reshape, and for a view taller than 4:3 (an upright
// phone) a vertical angle widened so the view keeps the 4:3 view's width of the scene, with the
// row along the lower left in sight; a view as wide as 4:3 or wider is the window's.
void reshapeCanvas(int width, int height)
{
    reshape(width, height);
    if (height <= 0 || height * 4 <= width * 3)
        return;
    constexpr double degrees = 180.0 / 3.14159265358979323846;
    constexpr double windowHalfAngle = 22.5 / degrees;   // of the game's 45-degree view
    const double aspect = double(width) / double(height);
    const double halfAngle = std::atan(std::tan(windowHalfAngle) * (4.0 / 3.0) / aspect);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(2.0 * halfAngle * degrees, aspect, 0.1, 50.0);
    glMatrixMode(GL_MODELVIEW);
}

bool contextMade = false;   // the canvas has the game's WebGL context

bool createContext()
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;       // the sky is cleared with alpha 0, and must not show the page
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;   // the window's frames are not smoothed either
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0)
        return false;
    emscripten_webgl_make_context_current(context);
    contextMade = web::startFixedFunction();
    return contextMade;
}

}  // namespace

extern "C" {

// The intro's first (0) or second (1) page, as the console shows it.
EMSCRIPTEN_KEEPALIVE const char* pelmora_intro_page(int page)
{
    std::ostringstream out;
    if (page == 0)
        writeObjectivePage(out);
    else
        writeControlsPage(out);
    pageText = out.str();
    return pageText.c_str();
}

// Starts the game in the given mode (a replay plays the log's length bytes). 0 once it runs;
// 1 without WebGL; 2 for a log that cannot be read, with the reason in pelmora_message.
EMSCRIPTEN_KEEPALIVE int pelmora_start(int mode, const char* log, int length)
{
    if (mode < 0 || mode > 2)
        mode = 0;
    std::vector<InputEvent> recording;
    if (modes[mode] == PlayMode::replay) {
        ParsedLog parsed = readLog(log, length);
        if (!parsed.error.empty()) {
            pageText = parsed.error;
            return 2;
        }
        recording = std::move(parsed.events);
    }
    if (!createContext()) {
        pageText = "WebGL is not available";
        return 1;
    }
    installSleep(addToPause);
    if (modes[mode] == PlayMode::player)
        std::cout << "GAME STARTED!\n" << std::flush;

    // Whatever plays, the page keeps its own record of the game: the player's input, the
    // replay's or the demo's.
    pageRecord.keepInMemory();
    initScene();
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    reshapeCanvas(width, height);
    WindowPlay play;
    play.mode = modes[mode];
    play.recording = std::move(recording);
    play.recorder = &pageRecord;
    play.ghostRecording = std::exchange(ghostRecording, std::nullopt);
    play.ended = endOnPage;
    startWindowPlay(std::move(play));
    lastAnimationFrameMs.reset();
    onTheGrid = false;
    emscripten_set_main_loop(animationFrame, 0, false);
    return 0;
}

// The canvas's drawing size changed (the page's layout, or the screen's pixel density): the
// next frame is drawn at it. Positions the page hands over stay in the game's own units.
EMSCRIPTEN_KEEPALIVE void pelmora_resize(int width, int height)
{
    if (contextMade)
        reshapeCanvas(width, height);
}

EMSCRIPTEN_KEEPALIVE const char* pelmora_message() { return pageText.c_str(); }

// The recorded game the next game started races, before pelmora_start: empty once it is
// taken, or why the log cannot be played, in a replay's words (and then nothing is raced).
EMSCRIPTEN_KEEPALIVE const char* pelmora_set_ghost(const char* bytes, int length)
{
    ParsedLog log = readLog(bytes, length);
    ghostRecording.reset();
    if (log.error.empty())
        ghostRecording = std::move(log.events);
    pageText = log.error;
    return pageText.c_str();
}

// "You: 5 strokes, won. Ghost: 4 strokes, won.", for the page's ending; empty without a ghost.
EMSCRIPTEN_KEEPALIVE const char* pelmora_race_result()
{
    pageText = windowRaceComparison();
    return pageText.c_str();
}

// Stops the game after that many frames played, the last one drawn and left on the canvas:
// the same state as the window's after as many frames, for a picture of it.
EMSCRIPTEN_KEEPALIVE void pelmora_hold_after(int frames) { holdAfterFrames = frames; }

// The frames played so far, the caught-up ones among them: what pelmora_hold_after counts.
EMSCRIPTEN_KEEPALIVE double pelmora_frames_played() { return double(framesPlayed); }

// The game's counters, the ball and the whole game state, for comparing an ending with the
// desktop's.
EMSCRIPTEN_KEEPALIVE const char* pelmora_state()
{
    pageText = endingStateText(windowGame());
    return pageText.c_str();
}

// The ghost's game state as pelmora_state gives the game's; empty without a ghost.
EMSCRIPTEN_KEEPALIVE const char* pelmora_ghost_state()
{
    const Game* const ghost = windowGhost();
    pageText = ghost ? endingStateText(*ghost) : std::string();
    return pageText.c_str();
}

// The game's input log so far, as the desktop writes it (`pelmora --record`).
EMSCRIPTEN_KEEPALIVE const char* pelmora_input_log() { return pageRecord.text().c_str(); }

// What is wrong with a log, as its replay would say (empty for a good one): checked before a
// replay starts, so a bad one is never half played.
EMSCRIPTEN_KEEPALIVE const char* pelmora_check_log(const char* bytes, int length)
{
    std::istringstream in(bytesOf(bytes, length));
    pageText = parseInputLog(in).error;
    return pageText.c_str();
}

// 1 when a best game kept by the page, its strokes and its date as stored, is one the
// desktop's file could hold: 1 to 99 strokes, on a day of the calendar.
EMSCRIPTEN_KEEPALIVE int pelmora_best_game_usable(const char* strokes, int strokesLength, const char* date,
                                                  int dateLength)
{
    return bestGameOf(bytesOf(strokes, strokesLength), bytesOf(date, dateLength)) ? 1 : 0;
}

// The replay's keys: P, 1, 2, 4, N. 1 when the key acted.
EMSCRIPTEN_KEEPALIVE int pelmora_replay_key(int key) { return replayKey((unsigned char)key) ? 1 : 0; }

// How the replay is shown, for the page's buttons.
EMSCRIPTEN_KEEPALIVE const char* pelmora_replay_view()
{
    const ReplayView& view = replayView();
    pageText = std::string("{\"showing\":") + (replayShowing() ? "true" : "false") +
               ",\"paused\":" + (view.paused ? "true" : "false") + ",\"speed\":" +
               std::to_string(view.speed) + ",\"skipping\":" + (view.skipping ? "true" : "false") + "}";
    return pageText.c_str();
}

EMSCRIPTEN_KEEPALIVE void pelmora_mouse_button(int button, int state, int x, int y)
{
    web::deliverMouseButton(button, state, x, y);
}

EMSCRIPTEN_KEEPALIVE void pelmora_mouse_motion(int x, int y) { web::deliverMouseMotion(x, y); }

EMSCRIPTEN_KEEPALIVE void pelmora_special_key(int key, int x, int y) { windowCameraKey(key, x, y); }

// The camera's orbit distance, which the zoom keys change through the resting ball's velocity.
EMSCRIPTEN_KEEPALIVE double pelmora_camera_distance() { return windowGame().camera.distance; }

// A key of the keys-alone putter pressed (1) or released (0); 1 when the putter took it.
EMSCRIPTEN_KEEPALIVE int pelmora_putter_key(int key, int down) { return windowPutterKey(static_cast<unsigned char>(key), down != 0) ? 1 : 0; }


}  // extern "C"

int main() { return 0; }   // the page starts the game when the player has read the intro
