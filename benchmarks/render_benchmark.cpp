// Drawing offscreen on Mesa's llvmpipe at 800 × 600: the frame at the start of the game, kept,
// drawn and whole, the time of each part of it, and building the six display lists.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <iterator>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "course/course_layout.h"
#include "course/windmill.h"
#include "graphics/display_lists.h"
#include "offscreen_gl.h"
#include "platform/sound.h"
#include "render/ball_mesh.h"
#include "render/course_mesh.h"
#include "render/frame_rendering.h"
#include "render/models.h"
#include "render/scene.h"
#include "simulation/frame_driver.h"

namespace pelmora {
namespace {

// The scene built once in an offscreen context, the ball brought to rest on the tee: the game
// every benchmark here draws.
Game& startOfTheGame()
{
    static Game game = [] {
        if (!makeOffscreenContext(800, 600)) {
            std::fprintf(stderr, "no offscreen OpenGL context\n");
            std::exit(1);
        }
        installSoundPlayer([](const char*) {});
        initScene();
        reshape(800, 600);
        Game start = freshGame();
        for (int step = 0; step < 40000 && start.ball.moving; ++step) {
            stepGame(start);
            if (step % 13 == 12)
                display(start);
        }
        for (int frame = 0; frame < 300; ++frame)   // the camera closes in until its view holds
            display(start);
        return start;
    }();
    return game;
}

// The whole frame at rest, the view still: trimmed (the still part copied back), trimmed with
// the view turning by a hair every frame (the still part drawn), and whole, as before the
// trimming. The CPU time is the process's, the rasteriser's threads included.
void BM_DisplayFrame(benchmark::State& state)
{
    Game& game = startOfTheGame();
    const bool moving = state.range(0) == 1;
    wholeFrames = state.range(0) == 2;
    double turn = 1e-6;
    for (auto _ : state) {
        if (moving) {
            game.camera.angle += turn;
            turn = -turn;
        }
        display(game);   // the swap finishes the frame (glFinish)
    }
    wholeFrames = false;
}
BENCHMARK(BM_DisplayFrame)->ArgName("kept_drawn_whole")->DenseRange(0, 2)
    ->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Where a frame's time goes, part by part from the camera of the start, each after a clear
// and finished with glFinish: the clear alone first, to be taken from the others.
struct Part {
    const char* name;
    void (*draw)(const Game& game);
};

void drawObjectsOfKind(const Game& game, int kindTag)
{
    for (const auto& object : game.course.objects)
        if (object->kindTag == kindTag)
            object->draw();
}

const Windmill& windmillOf(const Game& game)
{
    return *static_cast<const Windmill*>(game.course.findKind(windmillKindTag));
}

const Part frameParts[] = {
    {"clear", [](const Game&) {}},
    {"course", [](const Game&) { glCallList(courseList); }},
    {"hole", [](const Game&) { glCallList(holeList); }},
    {"shadow", [](const Game& game) { drawBallShadow(game.ball); }},
    {"ball", [](const Game& game) { drawBall(game.ball); }},
    {"walls", [](const Game& game) { drawObjectsOfKind(game, wallKindTag); }},
    {"windmill_house", [](const Game& game) { windmillOf(game).drawHouse(); }},
    {"windmill_rotor", [](const Game& game) { windmillOf(game).drawRotor(); }},
    {"coins", [](const Game& game) { drawObjectsOfKind(game, coinKindTag); }},
    {"sliding_blocks", [](const Game& game) { drawObjectsOfKind(game, slidingBlockKindTag); }},
    {"water_blended", [](const Game& game) {
         glEnable(GL_BLEND);
         drawObjectsOfKind(game, waterKindTag);
         glDisable(GL_BLEND);
     }},
    {"putter", [](const Game&) { glCallList(putterList); }},
    {"putter_blended_depth_tested", [](const Game&) {
         glEnable(GL_BLEND);
         glDepthFunc(GL_ALWAYS);
         glCallList(putterList);
         glDepthFunc(GL_LEQUAL);
         glDisable(GL_BLEND);
     }},
};

void BM_FramePart(benchmark::State& state)
{
    const Game& game = startOfTheGame();
    const Part& part = frameParts[state.range(0)];
    state.SetLabel(part.name);
    glLoadIdentity();
    const CameraState& camera = game.camera;
    gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ, game.ball.x, game.ball.y + 0.2, game.ball.z, 0.0, 1.0, 0.0);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        part.draw(game);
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
    startOfTheGame();
    for (auto _ : state)
        for (auto build : {buildBall, buildHole, buildPutterMesh, buildCourseMesh, buildWindmillBody, buildWindmillRotor})
            compileAndDelete(build);
}
BENCHMARK(BM_BuildDisplayLists)->Unit(benchmark::kMillisecond);

void BM_BuildCourseList(benchmark::State& state)
{
    startOfTheGame();
    for (auto _ : state)
        compileAndDelete(buildCourseMesh);
}
BENCHMARK(BM_BuildCourseList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora
