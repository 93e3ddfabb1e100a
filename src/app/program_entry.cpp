#include "app/program_entry.h"

#include <GL/freeglut.h>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/best_game.h"
#include "app/command_line.h"
#include "app/frame_log.h"
#include "app/intro_pages.h"
#include "app/sound_setting.h"
#include "app/version.h"
#include "app/window_ending.h"
#include "app/window_keys.h"
#include "app/window_screen.h"
#include "course/course_layout.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/display_check.h"
#include "platform/output_files.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/visible_text.h"
#include "demo/demo_driver.h"
#include "map/map_file.h"
#include "map/stroke_map.h"
#include "play/game_ending.h"
#include "play/window_play.h"
#include "render/frame_rendering.h"
#include "render/scene.h"
#include "replay/input_log.h"
#include "replay/ghost.h"
#include "replay/replay_driver.h"

namespace pelmora {

void showIntro()
{
    writeObjectivePage(std::cout);
    waitForKey();
    clearConsole();
    writeControlsPage(std::cout);
    waitForKey();
    std::cout << "GAME STARTED!\n" << std::flush;
}

namespace {

// Reads a recording before any window opens; complains and gives exit code 2 when it is bad.
bool loadRecording(const std::string& path, std::vector<InputEvent>* events)
{
    ParsedLog log = readInputLogFile(path);
    if (!log.error.empty()) {
        std::cerr << "pelmora: " << visibleName(path) << ": " << log.error << "\n";
        return false;
    }
    if (!log.warning.empty())
        std::cerr << "pelmora: " << path << ": " << log.warning << "\n";
    *events = std::move(log.events);
    return true;
}

MapFile mapFile;              // the map of the game's strokes, when one is asked for
StrokeMapRecorder mapRecord;  // ... and what it records

// What the names alone refuse, before any file is read or written: a map's name without its
// ending, and two names of one file, where one write would lose the other's.
bool checkFileNames(const Options& options, const char* frameLogFile)
{
    const std::string mapProblem = options.mapPath.empty() ? "" : MapFile::nameProblem(options.mapPath);
    if (!mapProblem.empty()) {
        std::cerr << "pelmora: " << visibleName(options.mapPath) << ": cannot write the map: " << mapProblem << "\n";
        return false;
    }
    std::vector<NamedFile> files = namedFiles(options);
    if (frameLogFile)
        files.push_back({frameLogVariable, frameLogFile});
    const auto readOnly = [](const NamedFile& file) {
        return std::string(file.option) == "--replay" || std::string(file.option) == "--ghost";
    };
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j)
            if (!(readOnly(files[i]) && readOnly(files[j])) && namesOneFile(files[i].path, files[j].path)) {
                std::cerr << "pelmora: " << files[i].option << " and " << files[j].option << " name the same file '"
                          << visibleName(files[j].path) << "'\n";
                return false;
            }
    return true;
}

// Opens every file the game writes, all or none, once everything else is accepted.
bool openOutputs(const Options& options, const char* frameLogFile, InputRecorder* recorder)
{
    struct Output {
        std::string path;
        const char* refusal;   // what the message says when the file cannot be opened
    };
    std::vector<Output> outputs;
    if (!options.recordPath.empty())
        outputs.push_back({options.recordPath, "cannot create the file"});
    if (!options.mapPath.empty())
        outputs.push_back({options.mapPath, "cannot write the map"});
    if (frameLogFile)
        outputs.push_back({frameLogFile, "cannot create the file (PELMORA_FRAME_LOG)"});
    std::vector<std::string> paths;
    for (const Output& output : outputs)
        paths.push_back(output.path);
    std::size_t failed = 0;
    std::string why;
    const std::vector<std::FILE*> files = openOutputFiles(paths, &failed, &why);
    if (files.empty() && !paths.empty()) {
        std::cerr << "pelmora: " << visibleName(paths[failed]) << ": " << outputs[failed].refusal << ": " << why << "\n";
        return false;
    }
    std::size_t next = 0;
    if (!options.recordPath.empty() && !recorder->start(files[next++], options.recordPath))
        return false;
    if (!options.mapPath.empty())
        mapFile.start(files[next++], options.mapPath);
    if (frameLogFile)
        startFrameLog(files[next]);
    return true;
}

// Draws the map into its file, once. The legend gives otherwise as the ending when the game
// shows none of its own (no hole-out, no stroke limit).
void writeMap(const Game& game, const std::string& otherwise)
{
    if (!mapFile.isOpen() || !mapRecord.started())
        return;
    mapRecord.finish(game, otherwise);
    mapRecord.stop();
    if (!mapFile.write(mapRecord.map())) {
        std::cerr << "pelmora: " << visibleName(mapFile.path()) << ": cannot write the map: " << mapFile.error() << "\n";
        noteLostOutput();
    }
}

// Today in the player's time zone, as the best game's file says it.
std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char date[16] = "";
    if (localtime_r(&now, &local))
        std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

// After the ending of the player's own game: the best game kept, and said on the console.
void keepOwnBestGame(const Game& game)
{
    const bool won = game.ball.inHole && game.coinsCollected >= 3;
    keepBestGame(bestGamePath(), won, game.strokeCount, today(), std::cout, std::cerr);
}

// The race's comparison on the console, after the ending's own words.
void tellRace(const std::string& comparison)
{
    if (!comparison.empty())
        std::cout << comparison << std::endl;
}

// What follows a game's ending, however the game was played: the map written, and for the
// player's own game the best game kept.
void afterTheEnding(const Game& game, bool ownGame)
{
    writeMap(game, "The game ended");
    if (ownGame)
        keepOwnBestGame(game);
}

// Mesa's software rasteriser draws with two worker threads: fewer drop frames when the
// machine is busy, more cost CPU in waking and waiting (measured with none, one, two and its
// default of one per core). A setting of the player's own is kept. Other drivers ignore it.
void chooseRasteriserThreads() { setenv("LP_NUM_THREADS", "2", 0); }

void openWindow(int* argc, char** argv)
{
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    const std::string title = std::string("P E L M O R A (demo) - ") + makerCredit + " - " + makerAddress;
    glutCreateWindow(title.c_str());
}

// No window, no GL, no pauses: a replay or the demo as fast as the machine allows. Its
// ending is told on the console as the window's is, with no pause.
int runWithoutWindow(const Options& options, const std::vector<InputEvent>& recording,
                     const std::optional<std::vector<InputEvent>>& ghostRecording, InputRecorder* demoRecorder)
{
    installSoundPlayer([](const char*) {});   // nobody is listening to a headless run
    installSleep([](std::uint32_t) {});       // the ending's pause is for a player watching
    Game game = freshGame();
    if (mapFile.isOpen())
        mapRecord.start(game);
    std::optional<Ghost> ghost;
    if (ghostRecording)
        ghost.emplace(*ghostRecording);
    const StepWatcher watch = [&ghost](const Game& played) {
        mapRecord.recordStep(played);
        if (ghost)
            ghost->follow(played);
    };
    const auto race = [&ghost, &game] { return ghost ? raceComparison(game, ghost->finalGame()) : std::string(); };
    int code = 0;
    if (options.demo) {
        Demo demo(SearchSize(), demoRecorder);
        code = runHeadlessDemo(game, demo, watch) ? 0 : 3;
    } else {
        code = runHeadless(game, recording, watch) == ReplayEnd::neverRested ? 3 : 0;
    }
    if (game.ended()) {
        code = tellEnding(*game.ending, {});
        tellRace(race());
        afterTheEnding(game, false);
        return code;
    }
    tellRace(race());
    writeMap(game, code == 0 ? "The recording ran out"
                   : options.demo ? "The demo stopped without an ending" : "The ball never came to rest");
    return code;
}

// What keeps the window from opening, and what to do instead; false when nothing does.
bool reportDisplayProblem(const DisplayCheck& check)
{
    const char* const instead =
        "or watch the game play itself without a window, which needs no display:\n"
        "    pelmora --demo --headless\n";
    switch (check.problem) {
    case DisplayProblem::none:
        return false;
    case DisplayProblem::notSet:
        std::cerr << "pelmora: there is no display to open the game's window on (DISPLAY is not set).\n"
                  << "Start the game from a terminal in your desktop session,\n" << instead;
        break;
    case DisplayProblem::cannotOpen:
        std::cerr << "pelmora: cannot open the display '" << check.name << "':\n"
                  << "no X server answers there, or it refuses the game.\n"
                  << "Start the game from a terminal in your desktop session,\n" << instead;
        break;
    case DisplayProblem::noOpenGl:
        std::cerr << "pelmora: the display '" << check.name << "' gives the game no OpenGL context\n"
                  << "(a double-buffered colour window with a depth buffer).\n"
                  << "Start the game in a desktop session with OpenGL (Mesa's drivers are in the\n"
                  << "package libgl1-mesa-dri), " << instead;
        break;
    }
    return true;
}

// The window's keys (see window_keys.h); the mouse is the window play's own, or the intro's
// and the ending's while they show.
void registerKeys()
{
    glutKeyboardFunc(windowKeyDown);
    glutKeyboardUpFunc(windowKeyUp);
    glutSpecialFunc(windowSpecialKey);
}

// How the window's game ended, once it has, in the game in its window; otherwise an ending
// ends the process from within the window's last step, as it always has.
int windowEndingCode = -1;

// What the window shows once it is open, however the game goes on in it.
void prepareWindow(const Options& options)
{
    int toolkitArgc = int(options.toolkitArguments.size()) - 1;
    std::vector<char*> toolkitArguments = options.toolkitArguments;
    openWindow(&toolkitArgc, toolkitArguments.data());
    reportHeldKeysAsHeld();
    glutReshapeFunc(reshape);
    glutWindowStatusFunc(noticeWindowStatus);
    registerKeys();
    watchTheWindow();   // Escape or closing the window ends the main loop, the map still to write
    initScene();
}

// A fresh game in the open window, played as options say, from its first step to its ending.
void startGameInWindow(const Options& options, InputRecorder* recorder, const std::vector<InputEvent>& recording,
                       const std::optional<std::vector<InputEvent>>& ghostRecording)
{
    const bool ownGame = options.replayPath.empty() && !options.demo;
    WindowPlay play;
    play.mode = options.demo ? PlayMode::demo : options.replayPath.empty() ? PlayMode::player : PlayMode::replay;
    play.recording = recording;
    play.recorder = options.recordPath.empty() ? nullptr : recorder;
    play.map = mapFile.isOpen() ? &mapRecord : nullptr;
    play.ghostRecording = ghostRecording;
    play.ended = [&options, recorder, &recording, &ghostRecording, ownGame](Game& game) {
        const std::string race = windowRaceComparison();
        const auto show = [&race](const char* text) {
            showEndingInWindow(race.empty() ? std::string(text) : std::string(text) + "\n" + race);
        };
        const int code = tellEnding(*game.ending, show);
        tellRace(race);
        if (!options.inWindow) {
            setEndingTask([&game, ownGame] { afterTheEnding(game, ownGame); });
            endProcess(code);
        }
        afterTheEnding(game, ownGame);
        windowEndingCode = code;
        if (leftTheGame()) {
            glutLeaveMainLoop();
            return;
        }
        // Each game after the first is a fresh one in this process, played as the first.
        offerToPlayAgain([&options, recorder, &recording, &ghostRecording] {
            watchTheWindow();
            startGameInWindow(options, recorder, recording, ghostRecording);
        });
    };
    windowEndingCode = -1;
    startWindowPlay(std::move(play));
    showGameInWindow();
}

// The game in a window of its own, from the intro (for the player's own game) to its end:
// the plain command's intro on the console, or with --in-window the intro in the window and
// as many games as the player asks for. Returns the last ending's exit code in the window,
// or -1 when the player left a game.
int playInWindow(const Options& options, InputRecorder* recorder, const std::vector<InputEvent>& recording,
                 const std::optional<std::vector<InputEvent>>& ghostRecording)
{
    const bool ownGame = options.replayPath.empty() && !options.demo;
    if (ownGame && !options.inWindow)
        showIntro();
    prepareWindow(options);
    if (ownGame && options.inWindow)
        showIntroInWindow([&] { startGameInWindow(options, recorder, recording, ghostRecording); });
    else
        startGameInWindow(options, recorder, recording, ghostRecording);
    glutMainLoop();
    if (windowEndingCode < 0)
        writeMap(windowGame(), leavingSentence());
    return windowEndingCode;
}

// The whole program; the exceptions it lets out are told by runProgram.
int runGame(int argc, char** argv)
{
    Options options = parseOptions(argc, argv);
    if (!options.error.empty()) {
        std::cerr << "pelmora: " << options.error << " (pelmora --help lists the options)\n";
        return 2;
    }
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "pelmora " << gameVersion << "\n";
        return 0;
    }
    const char* const frameLogFile = options.headless ? nullptr : frameLogPath();
    if (!checkFileNames(options, frameLogFile))
        return 2;
    std::vector<InputEvent> recording;
    if (!options.replayPath.empty() && !loadRecording(options.replayPath, &recording))
        return 2;
    std::optional<std::vector<InputEvent>> ghost;
    if (!options.ghostPath.empty() && !loadRecording(options.ghostPath, &ghost.emplace()))
        return 2;
    if (!options.headless) {
        chooseRasteriserThreads();   // before the display check's first context
        if (reportDisplayProblem(checkDisplay(options.displayName)))
            return 2;
    }
    InputRecorder recorder;
    if (!openOutputs(options, frameLogFile, &recorder))
        return 2;
    InputRecorder* const demoRecorder = options.recordPath.empty() ? nullptr : &recorder;
    if (options.headless)
        return exitCode(runWithoutWindow(options, recording, ghost, demoRecorder));
    applyKeptSoundSetting(settingsPath(), std::cerr);
    const int code = playInWindow(options, &recorder, recording, ghost);
    return exitCode(code < 0 ? 0 : code);
}

}  // namespace

int runProgram(int argc, char** argv)
{
    try {
        return runGame(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "pelmora: out of memory\n";
    } catch (const std::exception& failure) {
        std::cerr << "pelmora: " << visibleText(failure.what(), 256) << "\n";
    }
    return 2;
}

}  // namespace pelmora
