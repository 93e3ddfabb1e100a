// One drawn frame: what display sends to Mesa, in order.
#include <gtest/gtest.h>

#include <GL/glu.h>

#include <algorithm>
#include <memory>

#include "controls/camera.h"
#include "controls/putter.h"
#include "course/coin.h"
#include "course/course_object.h"
#include "course/game.h"
#include "graphics/display_lists.h"
#include "math/vec3.h"
#include "render/frame_rendering.h"
#include "render/scene.h"
#include "render/still_part.h"
#include "render_fixture.h"

namespace pelmora::testing {
namespace {

// A course object that only notes when the frame draws it.
class TracedObject : public CourseObject {
public:
    // The three fields set in the body belong to the base class, so a member initializer list
    // cannot name them; id is this class's own.
    TracedObject(int id, int tag, int coinIndex, bool picked) : id(id)
    {
        kindTag = tag;
        index = coinIndex;
        collected = picked;
    }
    void update(Game&) override {}
    void draw() const override { recordEvent("draw", {double(id)}); }
    void drawShape() const override { recordEvent("shape", {double(id)}); }
    std::unique_ptr<CourseObject> clone() const override { return cloneOf(*this); }

    // Ends up as the number in steps such as "draw 1", so it has to be distinct within a test for
    // the expected order to mean anything.
    int id;
};

// A coin that notes its drawing; whether it stands in the row is the coin's own say.
class TracedCoin : public Coin {
public:
    // The position is the origin throughout, since the trace shows the coin's id and not where it
    // lies on the course.
    TracedCoin(int id, int number, bool picked) : Coin(number, Vec3(0, 0, 0)), id(id) { collected = picked; }
    void draw() const override { recordEvent("draw", {double(id)}); }
    void drawShape() const override { recordEvent("shape", {double(id)}); }
    std::unique_ptr<CourseObject> clone() const override { return cloneOf(*this); }

    int id;
};

// Fixture for the tests below: a test changes game, calls recordFrame, then compares either the
// short steps from stepsOf or the raw calls with their arguments. GoogleTest builds a new fixture
// object for each test, so changes to game end with the test, while GL state and globals such as
// wholeFrames can outlive it.
class Frame : public GameTest {
protected:
    Frame()
    {
        prepareScene();
        game.course.objects.clear();   // each test lays out the objects it traces
        // a ball resting on the tee, the putter armed behind it
        game.ball.moving = false;
        // The camera test counts on this height: it writes -0.15 into the eye and target heights
        // it expects.
        game.ball.y = -0.15;
        game.ball.velX = game.ball.velY = game.ball.velZ = 0.0;
        // The putter hangs from its own record of the ball's resting place, not from the ball's
        // present position, so both have to agree for an armed putter.
        game.putter.restBallX = game.ball.x;
        game.putter.restBallY = game.ball.y;
        game.putter.restBallZ = game.ball.z;
        // Equal angles put the putter on the camera's side, which gives the order ball, objects,
        // putter that most expected lists here assume.
        game.putter.angle = game.camera.angle;
    }

    std::vector<GlCall> recordFrame()
    {
        // The recording has to exist before display runs, and the calls are returned by value
        // because it ends with this function. Drawing also moves the camera closer, so two calls
        // in a row do not see the same view unless the distance has settled.
        GlRecording recording;
        display(game);
        return recording.calls();
    }

    // The frame as a sequence of its steps.
    std::vector<std::string> stepsOf(const std::vector<GlCall>& calls)
    {
        // Calls that match no branch below, such as matrix pushes, translations and materials, are
        // left out, so tests that care about those read the raw calls instead. The traced objects
        // draw no geometry, which is why a glBegin can stand for the shadow. A depth function
        // other than the two known ones becomes "?" and so breaks the comparison.
        std::vector<std::string> steps;
        for (const GlCall& call : calls) {
            const std::string& n = call.name;
            if (n == "glClear")
                steps.push_back("clear");
            else if (n == "glLoadIdentity")
                steps.push_back("identity");
            else if (n == "gluLookAt")
                steps.push_back("camera");
            else if (n == "glBegin")
                steps.push_back("shadow");
            else if (n == "glDepthFunc")
                steps.push_back(call.args[0] == GL_ALWAYS ? "always" : call.args[0] == GL_LEQUAL ? "lequal" : "?");
            else if ((n == "glEnable" || n == "glDisable") && call.args[0] == GL_DEPTH_TEST)
                steps.push_back(n == "glEnable" ? "depth on" : "depth off");
            else if ((n == "glEnable" || n == "glDisable") && call.args[0] == GL_BLEND)
                steps.push_back(n == "glEnable" ? "blend on" : "blend off");
            else if (n == "glCallList")
                steps.push_back(listName(unsigned(call.args[0])));
            else if (n == "draw" || n == "shape")
                steps.push_back(n + " " + std::to_string(int(call.args[0])));
            else if (n == "glutSolidCube")
                steps.push_back("marker");
            else if (n == "glutSwapBuffers")
                steps.push_back("swap");
        }
        return steps;
    }

    static std::string listName(unsigned id)
    {
        // The ids are compared at run time because they are variables, not constants. An id that
        // matches none still gives a step, so an unexpected list shows up in a failed comparison
        // instead of vanishing.
        if (id == ballList) return "ball";
        if (id == courseList) return "course";
        if (id == holeList) return "hole";
        if (id == putterList) return "putter";
        return "list " + std::to_string(id);
    }

    void addObject(int id, int tag = 0, int coinIndex = 0, bool picked = false)
    {
        // The tag decides the class as well as the field: coinKindTag makes a real Coin, anything
        // else a plain object that merely carries the coin fields. Objects are drawn in the order
        // they are added.
        if (tag == coinKindTag)
            game.course.add(std::make_unique<TracedCoin>(id, coinIndex, picked));
        else
            game.course.add(std::make_unique<TracedObject>(id, tag, coinIndex, picked));
    }
};

// With no strokes played the row has 20 markers, hence the repeated 20 in the expected lists.
std::vector<std::string> repeated(const std::string& step, int times) { return std::vector<std::string>(times, step); }

// Flattens the parts in order, so a literal run of steps can stand beside a repeated one in a
// single expected list.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The putter and the row cover everything and nothing depth-tested follows them: the depth
// test is off while they are drawn, and blending is off throughout.
TEST_F(Frame, StartOfAStrokeDrawsTheBallThenTheObjectsThenThePutterThenTheRow)
{
    addObject(1);
    addObject(2);
    const auto calls = recordFrame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const auto expected = join({{"blend off", "identity", "camera", "clear", "course", "hole", "shadow",
                                 "ball", "draw 1", "draw 2", "depth off", "putter", "depth on",
                                 "identity", "depth off"},
                                repeated("marker", 20), {"depth on", "lequal", "swap"}});
    EXPECT_EQ(stepsOf(calls), expected);
    // Stops the test here on an empty recording, because the next lines index the first call.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].name, "glClearColor");
    // The green value is written as a float because GL takes floats: 0.2f widened to double
    // differs from the double 0.2, and the comparison is exact.
    EXPECT_EQ(calls[0].args, (std::vector<double>{0.0, 0.2f, 1.0, 0.0}));
    for (const GlCall& call : calls) {
        if (call.name == "glClear") {
            EXPECT_EQ(call.args[0], double(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
        }
    }
}

// The frame as it was drawn before its work was trimmed: the pictures' reference.
TEST_F(Frame, WholeFramesBlendEverythingAndTestTheDepthThroughout)
{
    addObject(1);
    // A global switch, so it is put back right after the frame is recorded; left on, it would
    // change the frames of later tests in the same process.
    wholeFrames = true;
    const auto steps = stepsOf(recordFrame());
    wholeFrames = false;
    const auto expected = join({{"blend on", "identity", "camera", "clear", "course", "hole", "shadow",
                                 "ball", "draw 1", "always", "putter", "lequal", "identity", "always"},
                                repeated("marker", 20), {"depth on", "lequal", "swap"}});
    EXPECT_EQ(steps, expected);
}

// The second frame of a view that holds keeps its still part, the third copies it back and
// draws only what follows; a turned view is drawn again.
TEST_F(Frame, AViewThatHoldsIsDrawnTwiceThenCopiedBack)
{
    addObject(1);
    // At the distance the camera moves towards, its step is zero and the eye stays put; from any
    // other distance each frame would be a new view and nothing would be copied back.
    game.camera.distance = 0.6;   // where a resting ball's camera settles
    glDepthFunc(GL_LEQUAL);  // as every frame leaves it: the first, with GL_LESS, is a view of its own
    // Each call draws a real frame and so advances the sequence being tested. The "course" step
    // tells the two cases apart: it is present when the start is drawn and absent when it is
    // copied back.
    const auto drawsTheStart = [&] {
        const auto steps = stepsOf(recordFrame());
        return std::find(steps.begin(), steps.end(), "course") != steps.end();
    };
    // The counter is global and may already be above zero, so the test compares the increase. Of
    // the four frames that follow, the third and fourth are copies, which makes 2.
    const long restores = stillPartRestores;
    EXPECT_TRUE(drawsTheStart());
    EXPECT_TRUE(drawsTheStart());
    EXPECT_FALSE(drawsTheStart());
    EXPECT_FALSE(drawsTheStart());
    EXPECT_EQ(stillPartRestores, restores + 2);
    // A fifth frame of the same view, again a copy: the clear, course, hole, shadow and ball are
    // gone, while the object, the putter and the row are still drawn.
    const auto steps = stepsOf(recordFrame());
    const auto expected = join({{"blend off", "identity", "camera", "draw 1", "depth off", "putter", "depth on",
                                 "identity", "depth off"},
                                repeated("marker", 20), {"depth on", "lequal", "swap"}});
    EXPECT_EQ(steps, expected);
    // The putter keeps its old angle, so it is now 0.1 off the camera's, well short of the quarter
    // turn that would change the drawing order.
    game.camera.angle += 0.1;
    EXPECT_TRUE(drawsTheStart());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Frame, WithoutCourseObjectsOnlyTheMarkersMakeTheRow)
{
    const auto expected = join({{"blend off", "identity", "camera", "clear", "course", "hole", "shadow",
                                 "ball", "depth off", "putter", "depth on", "identity", "depth off"},
                                repeated("marker", 20), {"depth on", "lequal", "swap"}});
    EXPECT_EQ(stepsOf(recordFrame()), expected);
}

TEST_F(Frame, PutterTurnedAwayFromTheCameraIsDrawnBeforeTheBallUnlessTheBallRolls)
{
    addObject(1);
    const std::vector<std::string> orderA = {"ball", "draw 1", "putter"};
    const std::vector<std::string> orderB = {"draw 1", "putter", "ball"};
    // The turns lie 0.01 to either side of a quarter turn, in both directions, to pin where the
    // order switches without depending on rounding at the exact angle.
    struct Case { double turn; bool rolling; bool ballFirst; } cases[] = {
        {0.0, false, true},                 // the start of every stroke
        {pi / 2 - 0.01, false, true},
        {-(pi / 2 - 0.01), false, true},
        {pi / 2 + 0.01, false, false},
        {-(pi / 2 + 0.01), false, false},
        {pi, false, false},
        {pi / 2 + 0.01, true, true},        // a rolling ball always comes first
        {pi, true, true},
    };
    for (const auto& c : cases) {
        game.putter.angle = game.camera.angle + c.turn;
        game.ball.moving = c.rolling;
        std::vector<std::string> drawn;
        // Only the three steps whose order is in question are kept, so the lists stay the same
        // whatever else the frame does.
        for (const auto& step : stepsOf(recordFrame()))
            if (step == "ball" || step == "draw 1" || step == "putter")
                drawn.push_back(step);
        EXPECT_EQ(drawn, c.ballFirst ? orderA : orderB) << c.turn << (c.rolling ? " rolling" : "");
    }
}

TEST_F(Frame, CameraMovesATenthOfTheWayAndLooksSlightlyDownAtTheBall)
{
    // Angle and position are all non-zero, so a dropped or swapped term in the eye or target would
    // change the result.
    game.camera.angle = 1.0;
    game.ball.x = 0.5;
    game.ball.z = -0.25;
    const auto calls = recordFrame();
    // The remaining way is 2.0 - 0.6 = 1.4, and a tenth of it, 0.14, is taken off.
    EXPECT_DOUBLE_EQ(game.camera.distance, 1.86);   // from 2.0 towards 0.6
    const double d = 1.86;
    // Eye, target and up vector in gluLookAt's argument order. The eye's height is 1.86 * 0.66 -
    // 0.15 = 1.0776 and the target's is 0.05, so the view tilts down.
    const std::vector<double> expected = {std::sin(1.0) * d + 0.5, d * 0.66 + -0.15, std::cos(1.0) * d + -0.25,
                                          0.5, -0.15 + 0.2, -0.25, 0.0, 1.0, 0.0};
    std::vector<double> lookAt;
    for (const GlCall& call : calls)
        if (call.name == "gluLookAt")
            lookAt = call.args;
    // Without a gluLookAt call the vector stays empty, and this stops the test before the loop
    // indexes it.
    ASSERT_EQ(lookAt.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(lookAt[i], expected[i]) << i;
    EXPECT_DOUBLE_EQ(game.camera.eyeX, expected[0]);
    EXPECT_DOUBLE_EQ(game.camera.eyeY, expected[1]);
    EXPECT_DOUBLE_EQ(game.camera.eyeZ, expected[2]);
    recordFrame();
    // The second frame starts from the first one's result: 1.86 - 0.1 * 1.26 = 1.734.
    EXPECT_DOUBLE_EQ(game.camera.distance, 1.734);
}

// The calls between the push before a list and the pop after it.
std::vector<GlCall> placementOf(const std::vector<GlCall>& calls, unsigned list)
{
    // Takes the first call of the list and walks back to the nearest push, leaving out both the
    // push and the list call. It relies on a push being there: without one the walk stops at the
    // first call, which is then skipped.
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].name == "glCallList" && calls[i].args[0] == list) {
            std::size_t start = i;
            while (start > 0 && calls[start].name != "glPushMatrix")
                --start;
            return std::vector<GlCall>(calls.begin() + start + 1, calls.begin() + i);
        }
    // A list that was never called gives an empty result, which the callers' size checks turn into
    // a failure.
    return {};
}

TEST_F(Frame, BallIsPlacedAtItsCentreWithItsSpinAndThePutterAtItsPivot)
{
    game.ball.x = 0.3;
    game.ball.y = -0.2;
    game.ball.z = 0.1;
    // Sixteen different values that a float holds exactly, from 0 to 0.9375, so a transposed or
    // shifted matrix would not compare equal.
    for (int i = 0; i < 16; ++i)
        game.ball.orientation[i] = float(i) / 16;
    // Set well away from the ball, to show that the putter follows the recorded resting place.
    game.putter.restBallX = -1.0;
    game.putter.restBallY = -0.1;
    game.putter.restBallZ = 0.5;
    game.putter.angle = game.camera.angle + 0.4;
    game.putter.lift = 0.3;
    const auto calls = recordFrame();

    const auto ball = placementOf(calls, ballList);
    ASSERT_EQ(ball.size(), 2u);
    EXPECT_EQ(ball[0].name, "glTranslatef");
    // The ball's y is its lowest point, so the centre lies 0.04 higher, at -0.16. The sum is made
    // in double and then rounded to float, as the exact comparison requires.
    EXPECT_EQ(ball[0].args, (std::vector<double>{0.3f, float(-0.2 + 0.04), 0.1f}));
    EXPECT_EQ(ball[1].name, "glMultMatrixf");
    EXPECT_EQ(ball[1].args, std::vector<double>(game.ball.orientation, game.ball.orientation + 16));

    const auto putter = placementOf(calls, putterList);
    ASSERT_EQ(putter.size(), 3u);
    // The pivot is 1.2 above the resting ball's centre: -0.1 + 0.04 + 1.2 = 1.14.
    EXPECT_EQ(putter[0].args, (std::vector<double>{-1.0, float((-0.1 + 0.04) + 1.2), 0.5}));
    EXPECT_EQ(putter[1].name, "glRotatef");
    EXPECT_EQ(putter[1].args, (std::vector<double>{float(radToDeg(game.putter.angle)), 0, 1, 0}));
    // The lift of 0.3 radians becomes about -17.19 degrees around the x axis, applied after the
    // turn around y.
    EXPECT_EQ(putter[2].args, (std::vector<double>{float(-radToDeg(0.3)), 1, 0, 0}));
}

TEST_F(Frame, OneMarkerForEveryStrokeLeftAndNoneAtTheLimit)
{
    // The count is 20 minus the strokes but never below zero: 19 strokes leave one marker, and 23
    // leave none.
    struct Case { int strokes, markers; } cases[] = {{0, 20}, {1, 19}, {19, 1}, {20, 0}, {23, 0}};
    for (const auto& c : cases) {
        game.strokeCount = c.strokes;
        const auto calls = recordFrame();
        std::vector<std::vector<double>> places;
        // Written as i + 1 < size because size is unsigned: size - 1 would wrap round on an empty
        // recording.
        for (std::size_t i = 0; i + 1 < calls.size(); ++i)
            if (calls[i + 1].name == "glutSolidCube") {
                EXPECT_EQ(calls[i].name, "glTranslatef");
                EXPECT_EQ(calls[i + 1].args, std::vector<double>{0.1});
                places.push_back(calls[i].args);
            }
        ASSERT_EQ(int(places.size()), c.markers) << c.strokes;
        // Markers start at x = -2.5 and stand 0.15 apart, so the twentieth is at 0.35.
        for (int i = 0; i < c.markers; ++i)
            EXPECT_EQ(places[i], (std::vector<double>{float(i * 0.15 + -2.5), -1.8f, -5.0f})) << i;
        // the markers are metal; before them only the shadow sets a material
        const std::vector<std::string> materials = {
            "AMBIENT_AND_DIFFUSE 0 0 0 1", "SPECULAR 0 0 0 1",
            "AMBIENT_AND_DIFFUSE 0.6 0.6 0.6 1", "SPECULAR 1 1 1 1", "SHININESS 100"};
        // The whole list is compared, so the metal is set once for the row and not per marker, and
        // it is set even when no marker follows.
        EXPECT_EQ(materialCalls(calls), materials);
    }
}

TEST_F(Frame, CollectedCoinsShowInTheRowAtTheirNumbersPlaces)
{
    // Added with number 2 before the coin with number 1, so the row is drawn in the order of
    // adding while the places follow the numbers.
    addObject(1, coinKindTag, 2, true);
    addObject(2, coinKindTag, 0, false);   // still on the course
    addObject(3, 7, 1, true);          // not a coin, whatever its fields say
    addObject(4, coinKindTag, 1, true);
    // Leaves a single marker, which keeps the expected list short.
    game.strokeCount = 19;
    const auto calls = recordFrame();
    // Collected coins still get their draw call among the objects; the row adds a separate shape
    // call for them.
    const auto expected = join({{"blend off", "identity", "camera", "clear", "course", "hole", "shadow",
                                 "ball", "draw 1", "draw 2", "draw 3", "draw 4", "depth off", "putter", "depth on",
                                 "identity", "depth off", "shape 1", "shape 4", "marker", "depth on", "lequal",
                                 "swap"}});
    EXPECT_EQ(stepsOf(calls), expected);
    std::vector<std::vector<double>> places;
    for (std::size_t i = 0; i + 1 < calls.size(); ++i)
        if (calls[i + 1].name == "shape") {
            EXPECT_EQ(calls[i].name, "glTranslatef");
            places.push_back(calls[i].args);
        }
    // The places are x = -2.1 for number 2 and -2.3 for number 1. The place of number 0, at -2.5,
    // stays empty because that coin is not collected.
    const std::vector<std::vector<double>> expectedPlaces = {
        {float(2 * 0.2 + -2.5), -1.6f, -5.0f}, {float(1 * 0.2 + -2.5), -1.6f, -5.0f}};
    EXPECT_EQ(places, expectedPlaces);
}

TEST_F(Frame, LeavesTheDepthTestAtLessOrEqualAndTheStackAsItWas)
{
    // Starts from a different depth function, so finding GL_LEQUAL afterwards proves that the
    // frame set it.
    glDepthFunc(GL_LESS);
    recordFrame();
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LEQUAL);
    GLint stackDepth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &stackDepth);
    // A depth of 1 is the stack with nothing pushed, so the frame's pushes and pops balance.
    EXPECT_EQ(stackDepth, 1);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(std::vector<float>(clear, clear + 4), (std::vector<float>{0.0f, 0.2f, 1.0f, 0.0f}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace pelmora::testing
