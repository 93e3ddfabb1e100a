#include "app/program_entry.h"

#include <GL/freeglut.h>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/frame_log.h"
#include "app/intro_pages.h"
#include "app/version.h"
#include "controls/camera.h"
#include "controls/putter.h"
#include "platform/console.h"
#include "platform/display_check.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "play/demo_driver.h"
#include "play/input_log.h"
#include "play/map_file.h"
#include "play/replay_driver.h"
#include "play/stroke_map.h"
#include "render/frame_rendering.h"
#include "render/scene.h"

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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "pelmora: " << path << ": cannot open the file\n";
        return false;
    }
    ParsedLog log = parseInputLog(in);
    if (!log.error.empty()) {
        std::cerr << "pelmora: " << path << ": " << log.error << "\n";
        return false;
    }
    if (!log.warning.empty())
        std::cerr << "pelmora: " << path << ": " << log.warning << "\n";
    *events = std::move(log.events);
    return true;
}

MapFile mapFile;   // the map of the game's strokes, when one is asked for

// Opens the map's file before anything is played; complains when it cannot be written.
bool openMap(const std::string& path)
{
    if (mapFile.open(path))
        return true;
    std::cerr << "pelmora: " << path << ": cannot write the map: " << mapFile.error() << "\n";
    return false;
}

// Draws the map into its file, once. The legend gives otherwise as the ending when the game
// shows none of its own (no hole-out, no stroke limit).
void writeMap(const std::string& otherwise)
{
    if (!mapFile.isOpen())
        return;
    finishStrokeMap(otherwise);
    stopStrokeMap();
    if (!mapFile.write(recordedStrokeMap()))
        std::cerr << "pelmora: " << mapFile.path() << ": cannot write the map: " << mapFile.error() << "\n";
}

// From the game as it is set up: every step recorded, the map written however the game ends.
void startMap()
{
    if (!mapFile.isOpen())
        return;
    startStrokeMap();
    setEndingTask([] { writeMap("The game ended"); });
}

void openWindow(int* argc, char** argv)
{
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    const std::string title = std::string("P E L M O R A (demo) - ") + makerCredit + " - " + makerAddress;
    glutCreateWindow(title.c_str());
}

// No window, no GL, no pauses: a replay or the demo as fast as the machine allows.
int runWithoutWindow(const Options& options, const std::vector<InputEvent>& recording,
                     InputRecorder* demoRecorder)
{
    installSoundPlayer([](const char*) {});   // nobody is listening to a headless run
    setUpHeadlessGame();
    startMap();
    if (options.demo) {
        setUpDemo(SearchSize(), demoRecorder);
        return runHeadlessDemo();
    }
    return runHeadless(recording);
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

// The player's own input, written to the recorder as it comes when recording a game.
void registerInput(const Options& options, InputRecorder* recorder)
{
    if (options.recordPath.empty() || options.demo) {
        glutSpecialFunc(specialKey);
        glutMouseFunc(mouseButton);
        glutMotionFunc(mouseMotion);
    } else {
        startRecording(recorder);
        glutSpecialFunc(recordSpecialKey);
        glutMouseFunc(recordMouseButton);
        glutMotionFunc(recordMouseMotion);
    }
}

}  // namespace

int runProgram(int argc, char** argv)
{
    Options options = parseOptions(argc, argv);
    if (!options.error.empty()) {
        std::cerr << "pelmora: " << options.error << "\n" << usageText();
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
    std::vector<InputEvent> recording;
    if (!options.replayPath.empty() && !loadRecording(options.replayPath, &recording))
        return 2;
    if (!options.headless && reportDisplayProblem(checkDisplay(options.displayName)))
        return 2;
    InputRecorder recorder;
    if (!options.recordPath.empty() && !recorder.open(options.recordPath)) {
        std::cerr << "pelmora: " << options.recordPath << ": cannot create the file\n";
        return 2;
    }
    if (!options.mapPath.empty() && !openMap(options.mapPath))
        return 2;
    InputRecorder* const demoRecorder = options.recordPath.empty() ? nullptr : &recorder;
    if (options.headless) {
        const int code = runWithoutWindow(options, recording, demoRecorder);
        writeMap(code == 0 ? "The recording ran out"
                 : options.demo ? "The demo stopped without an ending" : "The ball never came to rest");
        return code;
    }
    const char* const frameLogFile = frameLogPath();
    if (frameLogFile && !openFrameLog(frameLogFile)) {
        std::cerr << "pelmora: " << frameLogFile << ": cannot create the file (" << frameLogVariable << ")\n";
        return 2;
    }
    if (options.replayPath.empty() && !options.demo)
        showIntro();

    int toolkitArgc = int(options.toolkitArguments.size()) - 1;
    openWindow(&toolkitArgc, options.toolkitArguments.data());
    glutReshapeFunc(reshape);
    glutDisplayFunc(frameLogFile ? displayAndLogFrame : display);
    registerInput(options, &recorder);
    glutIdleFunc(idleOnMap);
    if (mapFile.isOpen())   // closing the window ends the main loop, the map still to write
        glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);

    initScene();
    startMap();
    if (!options.replayPath.empty())
        startWindowReplay(std::move(recording));
    if (options.demo) {
        setUpDemo(SearchSize(), demoRecorder);
        startWindowDemo();
    }
    glutMainLoop();
    writeMap("The window was closed");
    return 0;
}

}  // namespace pelmora
