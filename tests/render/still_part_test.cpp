// The trimmed frame draws the very picture the whole frame drew: every frame of the scripted
// game's replay and of the demo, drawn offscreen on Mesa both ways and compared byte for
// byte. Trimmed, blending is on only for the water, the depth test is off where it decides
// nothing, and the still part is copied back while its view holds; whole, the frame is drawn
// as it was before, blending and the depth test on throughout.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/camera.h"
#include "controls/putter.h"
#include "course/course_layout.h"
#include "game/game_state.h"
#include "offscreen_gl.h"
#include "demo/demo_driver.h"
#include "demo/demo_planner.h"
#include "replay/input_log.h"
#include "render/frame_rendering.h"
#include "render/still_part.h"
#include "render_fixture.h"
#include "simulation/frame_driver.h"

namespace pelmora::testing {
namespace {

// A game played by a test: one call gives the input due before a step.
using Player = std::function<void()>;

struct Played {
    std::vector<std::size_t> pictures;   // a digest of every drawn frame's colours, in order
    long restores = 0;                   // frames whose still part was copied back
    int endedWith = -1;                  // the game's exit code, −1 if it had not ended
};

// Sets the game up as the window does and plays it, a frame drawn after every 13th step,
// until it ends or has drawn frameLimit frames.
Played play(bool whole, const std::function<Player()>& start, int frameLimit)
{
    prepareScene();
    layOutCourse();
    glDepthFunc(GL_LESS);   // a new window's depth test, which the first frame starts with
    wholeFrames = whole;
    const Player input = start();
    Played run;
    const long restoresBefore = stillPartRestores;
    try {
        while (int(run.pictures.size()) < frameLimit) {
            input();
            stepGame();
            if (gameSteps % stepsPerFrame != 0)
                continue;
            display();
            const Picture picture = readPicture();
            run.pictures.push_back(std::hash<std::string_view>()(
                std::string_view(reinterpret_cast<const char*>(picture.rgba.data()), picture.rgba.size())));
        }
    } catch (const ProcessEnded& ended) {
        run.endedWith = ended.code;
    }
    wholeFrames = false;
    run.restores = stillPartRestores - restoresBefore;
    return run;
}

// The first frame whose pictures differ, or −1.
int firstDifference(const Played& a, const Played& b)
{
    for (std::size_t i = 0; i < a.pictures.size() && i < b.pictures.size(); ++i)
        if (a.pictures[i] != b.pictures[i])
            return int(i);
    return a.pictures.size() == b.pictures.size() ? -1 : int(std::min(a.pictures.size(), b.pictures.size()));
}

// Both ways the game ended as it does, after more than atLeast frames, each the same.
void expectTheSameGame(const Played& whole, const Played& trimmed, std::size_t atLeast)
{
    EXPECT_EQ(whole.endedWith, 1) << "the game did not end";
    EXPECT_EQ(trimmed.endedWith, 1);
    EXPECT_GT(whole.pictures.size(), atLeast);
    EXPECT_EQ(trimmed.pictures.size(), whole.pictures.size());
    EXPECT_EQ(firstDifference(whole, trimmed), -1) << "of " << whole.pictures.size() << " frames";
}

class StillPart : public GameTest {};

// The recording plays twenty strokes to the stroke limit. The ball rests only briefly between
// them, too briefly for the camera to settle: these frames try the trimmed state.
TEST_F(StillPart, TheReplayedGameLooksTheSameFrameForFrame)
{
    std::ifstream in(PELMORA_SCRIPTED_GAME);
    const ParsedLog log = parseInputLog(in);
    ASSERT_EQ(log.error, "");
    const auto replay = [&]() -> Player {
        auto next = std::make_shared<std::size_t>(0);
        return [&, next] {
            while (*next < log.events.size() && log.events[*next].step <= gameSteps)
                deliverEvent(log.events[(*next)++]);
        };
    };
    const Played whole = play(true, replay, 100000);
    expectTheSameGame(whole, play(false, replay, 100000), 400);
}

// The ball settles on the tee and rests while the camera closes in; then the view is turned
// with the arrow keys, the putter is turned away from the camera and back, and the camera is
// zoomed out: each new view is drawn, then kept and copied back.
TEST_F(StillPart, TheRestingBallLooksTheSameWhileTheViewChangesAndHolds)
{
    const auto rest = []() -> Player {
        return [] {
            const std::uint64_t frame = gameSteps / stepsPerFrame;
            if (gameSteps % stepsPerFrame != 0)
                return;
            if (frame == 500 || frame == 520)
                specialKey(100, 0, 0);            // the view turns left
            if (frame == 560)
                putterAngle = cameraAngle + 2.0;  // the ball drawn after the putter
            if (frame == 600)
                putterAngle = cameraAngle;
            if (frame == 640)
                specialKey(103, 0, 0);            // zoomed out
        };
    };
    const Played whole = play(true, rest, 900);
    const Played trimmed = play(false, rest, 900);
    EXPECT_EQ(whole.restores, 0);
    EXPECT_GT(trimmed.restores, 300) << "the still part was hardly ever copied back";
    EXPECT_EQ(firstDifference(whole, trimmed), -1);
}

// The demo plays to its win; it strikes again before the camera has settled.
TEST_F(StillPart, TheDemoLooksTheSameFrameForFrame)
{
    const auto demo = []() -> Player {
        setUpDemo(SearchSize(), nullptr);
        return [] { deliverDemoInput(); };
    };
    const Played whole = play(true, demo, 100000);
    expectTheSameGame(whole, play(false, demo, 100000), 300);
}

}  // namespace
}  // namespace pelmora::testing
