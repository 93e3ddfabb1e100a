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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/camera.h"
#include "controls/putter.h"
#include "course/course_layout.h"
#include "demo/demo_driver.h"
#include "game/game_state.h"
#include "offscreen_gl.h"
#include "replay/input_log.h"
#include "replay/replay_driver.h"
#include "render/frame_rendering.h"
#include "render/still_part.h"
#include "render_fixture.h"
#include "simulation/frame_driver.h"

namespace pelmora::testing {
namespace {

// A game played by a test: one call hands the game the input due before a step.
using Player = std::function<void(Game&)>;

struct Played {
    std::vector<std::size_t> pictures;   // a digest of every drawn frame's colours, in order
    long restores = 0;                   // frames whose still part was copied back
    std::optional<Ending> ending;        // how the game ended, if it did
};

// Sets the game up as the window does and plays it, a frame drawn after every 13th step,
// until it ends or has drawn frameLimit frames.
Played play(bool whole, const std::function<Player()>& start, int frameLimit)
{
    prepareScene();
    Game game = freshGame();
    glDepthFunc(GL_LESS);   // a new window's depth test, which the first frame starts with
    wholeFrames = whole;
    const Player input = start();
    Played run;
    const long restoresBefore = stillPartRestores;
    while (int(run.pictures.size()) < frameLimit) {
        input(game);
        stepGame(game);
        if (game.ended())
            break;
        if (game.steps % stepsPerFrame != 0)
            continue;
        display(game);
        const Picture picture = readPicture();
        run.pictures.push_back(std::hash<std::string_view>()(
            std::string_view(reinterpret_cast<const char*>(picture.rgba.data()), picture.rgba.size())));
    }
    wholeFrames = false;
    run.ending = game.ending;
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
void expectTheSameGame(const Played& whole, const Played& trimmed, Ending ending, std::size_t atLeast)
{
    EXPECT_EQ(whole.ending, ending) << "the game did not end so";
    EXPECT_EQ(trimmed.ending, ending);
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
        auto cursor = std::make_shared<ReplayCursor>(log.events);
        return [cursor](Game& game) { cursor->deliverDue(game); };
    };
    const Played whole = play(true, replay, 100000);
    expectTheSameGame(whole, play(false, replay, 100000), Ending::strokeLimit, 400);
}

// The ball settles on the tee and rests while the camera closes in; then the view is turned
// with the arrow keys, the putter is turned away from the camera and back, and the camera is
// zoomed out: each new view is drawn, then kept and copied back.
TEST_F(StillPart, TheRestingBallLooksTheSameWhileTheViewChangesAndHolds)
{
    const auto rest = []() -> Player {
        return [](Game& game) {
            const std::uint64_t frame = game.steps / stepsPerFrame;
            if (game.steps % stepsPerFrame != 0)
                return;
            if (frame == 500 || frame == 520)
                specialKey(game, keyLeft);                     // the view turns left
            if (frame == 560)
                game.putter.angle = game.camera.angle + 2.0;   // the ball drawn after the putter
            if (frame == 600)
                game.putter.angle = game.camera.angle;
            if (frame == 640)
                specialKey(game, keyDown);                     // zoomed out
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
        auto player = std::make_shared<Demo>();
        return [player](Game& game) { player->deliverInput(game); };
    };
    const Played whole = play(true, demo, 100000);
    expectTheSameGame(whole, play(false, demo, 100000), Ending::won, 300);
}

}  // namespace
}  // namespace pelmora::testing
