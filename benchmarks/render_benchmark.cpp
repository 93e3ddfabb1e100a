// Drawing offscreen on Mesa's llvmpipe at 800 × 600: the frame at the start of the game, kept,
// drawn and whole, the time of each part of it, and building the six display lists.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <iterator>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "controls/camera.h"
#include "course/course_object.h"
#include "course/windmill.h"
#include "game/game_state.h"
#include "graphics/display_lists.h"
#include "offscreen_gl.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "render/ball_mesh.h"
#include "render/course_mesh.h"
#include "render/frame_rendering.h"
#include "render/models.h"
#include "render/scene.h"
#include "simulation/frame_driver.h"

namespace pelmora {
namespace {

// The scene built once in an offscreen context, the ball brought to rest on the tee.
void prepareStartOfTheGame()
{
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    if (!makeOffscreenContext(800, 600)) {
        std::fprintf(stderr, "no offscreen OpenGL context\n");
        std::exit(1);
    }
    installSoundPlayer([](const char*) {});
    installSleep([](std::uint32_t) {});
    initScene();
    reshape(800, 600);
    for (int step = 0; step < 40000 && ballMoving; ++step) {
        stepGame();
        if (step % 13 == 12)
            display();
    }
    for (int frame = 0; frame < 300; ++frame)   // the camera closes in until its view holds
        display();
}

// The whole frame at rest, the view still: trimmed (the still part copied back), trimmed with
// the view turning by a hair every frame (the still part drawn), and whole, as before the
// trimming. The CPU time is the process's, the rasteriser's threads included.
void BM_DisplayFrame(benchmark::State& state)
{
    prepareStartOfTheGame();
    const bool moving = state.range(0) == 1;
    wholeFrames = state.range(0) == 2;
    double turn = 1e-6;
    for (auto _ : state) {
        if (moving) {
            cameraAngle += turn;
            turn = -turn;
        }
        display();   // the swap finishes the frame (glFinish)
    }
    wholeFrames = false;
}
BENCHMARK(BM_DisplayFrame)->ArgName("kept_drawn_whole")->DenseRange(0, 2)
    ->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Where a frame's time goes, part by part from the camera of the start, each after a clear
// and finished with glFinish: the clear alone first, to be taken from the others.
struct Part {
    const char* name;
    void (*draw)();
};

void drawObjectsOfKind(int kindTag)
{
    for (CourseObject* object : courseObjects)
        if (object->kindTag == kindTag)
            object->draw();
}

const Part frameParts[] = {
    {"clear", [] {}},
    {"course", [] { glCallList(courseList); }},
    {"hole", [] { glCallList(holeList); }},
    {"shadow", [] { drawBallShadow(); }},
    {"ball", [] { drawBall(); }},
    {"walls", [] { drawObjectsOfKind(wallKindTag); }},
    {"windmill_house", [] { static_cast<const Windmill*>(findKind(windmillKindTag))->drawHouse(); }},
    {"windmill_rotor", [] { static_cast<const Windmill*>(findKind(windmillKindTag))->drawRotor(); }},
    {"coins", [] { drawObjectsOfKind(coinKindTag); }},
    {"sliding_blocks", [] { drawObjectsOfKind(slidingBlockKindTag); }},
    {"water_blended", [] {
         glEnable(GL_BLEND);
         drawObjectsOfKind(waterKindTag);
         glDisable(GL_BLEND);
     }},
    {"putter", [] { glCallList(putterList); }},
    {"putter_blended_depth_tested", [] {
         glEnable(GL_BLEND);
         glDepthFunc(GL_ALWAYS);
         glCallList(putterList);
         glDepthFunc(GL_LEQUAL);
         glDisable(GL_BLEND);
     }},
};

void BM_FramePart(benchmark::State& state)
{
    prepareStartOfTheGame();
    const Part& part = frameParts[state.range(0)];
    state.SetLabel(part.name);
    glLoadIdentity();
    gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ, ballX, ballY + 0.2, ballZ, 0.0, 1.0, 0.0);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        part.draw();
        glFinish();
    }
}
BENCHMARK(BM_FramePart)->DenseRange(0, int(std::size(frameParts)) - 1)
    ->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void buildBall() { drawBallMesh(ballRadius, true); }
void buildHole() { buildHoleMesh(holeX, holeZ); }

void compileAndDelete(void (*build)())
{
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    build();
    glEndList();
    glDeleteLists(list, 1);
}

// The six lists in the order the scene builds them.
void BM_BuildDisplayLists(benchmark::State& state)
{
    prepareStartOfTheGame();
    for (auto _ : state)
        for (auto build : {buildBall, buildHole, buildPutterMesh, buildCourseMesh, buildWindmillBody, buildWindmillRotor})
            compileAndDelete(build);
}
BENCHMARK(BM_BuildDisplayLists)->Unit(benchmark::kMillisecond);

void BM_BuildCourseList(benchmark::State& state)
{
    prepareStartOfTheGame();
    for (auto _ : state)
        compileAndDelete(buildCourseMesh);
}
BENCHMARK(BM_BuildCourseList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora
