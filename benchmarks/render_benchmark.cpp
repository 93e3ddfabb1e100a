// Drawing offscreen on Mesa's llvmpipe at 800 × 600: one whole frame at the start of the game,
// and building the six display lists of the scene.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "controls/camera.h"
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
    for (int frame = 0; frame < 80; ++frame)
        display();
}

void BM_DisplayFrame(benchmark::State& state)
{
    prepareStartOfTheGame();
    for (auto _ : state)
        display();   // the swap finishes the frame (glFinish)
}
BENCHMARK(BM_DisplayFrame)->Unit(benchmark::kMillisecond);

// Where a frame's time goes: the clear and the finish alone, then each static list replayed
// from the camera of the start.
void BM_FramePart(benchmark::State& state)
{
    prepareStartOfTheGame();
    const unsigned int lists[] = {0, courseList, holeList, ballList, putterList};
    const unsigned int list = lists[state.range(0)];
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (list != 0)
            glCallList(list);
        glFinish();
    }
}
BENCHMARK(BM_FramePart)->ArgName("clear_course_hole_ball_putter")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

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
