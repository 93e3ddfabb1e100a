#include "app/program_entry.h"

#include <GL/freeglut.h>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/frame_log.h"
#include "play/demo_driver.h"
#include "play/input_log.h"
#include "play/map_file.h"
#include "play/replay_driver.h"
#include "play/stroke_map.h"

#include "controls/camera.h"
#include "controls/putter.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "render/frame_rendering.h"
#include "render/scene.h"
#include "simulation/frame_driver.h"

namespace pelmora {

namespace {

const char* const rule =
    "-------------------------------------------------------------------------------\n\n";

void showObjectivePage()
{
    std::cout << "P E L M O R A" << std::endl;
    std::cout << makerCredit << std::endl;
    std::cout << makerYear << std::endl;
    std::cout << std::endl;
    std::cout << "----Objective------------------------------------------------------------------\n";
    std::cout << "In each level...\n  1) Get all three energy coins\n  2) Get the ball in the hole\n";
    std::cout << "  3) Make sure you don't use too many strokes! (indicated on the bottom)\n";
    std::cout << rule;
    std::cout << "NOTE: Switch to 16-bit color mode for optimal performance\n\n";
    std::cout << "Press any key to continue...";
}

void showControlsPage()
{
    std::cout << "----Controls-------------------------------------------------------------------\n";
    std::cout << "There are two modes... Rotate and Swing." << std::endl;
    std::cout << "  Rotate: While holding down the left mouse button..." << std::endl;
    std::cout << "    Make small circles with the mouse to rotate the putter around the ball."
              << std::endl << std::endl;
    std::cout << "  Swing: While holding down the right mouse button..." << std::endl;
    std::cout << "    Slowly move the mouse up and down to control the putter." << std::endl;
    std::cout << "    When you're ready to swing, hit the ball with the desired velocity."
              << std::endl << std::endl;
    std::cout << "  Left and Right - Rotate the camera around the ball." << std::endl;
    std::cout << "  Up and Down - Zoom the camera in and out." << std::endl << std::endl;
    std::cout << "  TIP: Alter the camera frequently!" << std::endl;
    std::cout << rule;
    std::cout << "This is just a fragment of Pelmora.  It is constantly being updated and\n";
    std::cout << "improved.";
    std::cout << "  See the following web site for current versions of Pelmora andother games...\n\n";
    std::cout << makerAddress << " \n\n";
    std::cout << "KEEP THIS WINDOW OPEN!\nPress any key to start...";
}

}  // namespace

void showIntro()
{
    showObjectivePage();
    waitForKey();
    clearConsole();
    showControlsPage();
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
    setEndingTask([](int) { writeMap("The game ended"); });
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
    std::vector<InputEvent> recording;
    if (!options.replayPath.empty() && !loadRecording(options.replayPath, &recording))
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
