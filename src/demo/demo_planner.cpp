#include "demo/demo_planner.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "controls/camera.h"
#include "controls/putter.h"
#include "course/windmill.h"
#include "game/hole.h"
#include "math/rounded_trig.h"
#include "math/vec3.h"
#include "platform/sound.h"
#include "replay/input_log.h"
#include "simulation/frame_driver.h"

namespace pelmora {

namespace {

constexpr int pointerX = 400;            // where the gestures start, the window's middle
constexpr int pointerY = 300;
constexpr double handleReach = 300.0;    // pixels the rotate gesture moves: aims within 1/400 radian
constexpr int longestDrawBack = 73;      // pixels; one more and the lift reaches its limit
constexpr int strikeTravel = 25;         // pixels of push from the rest lift that do not yet strike
constexpr int longestPush = 2000;        // steps, about 7.7 s

// Pauses between the parts of a stroke, in steps (13 steps are one drawn frame).
constexpr int lookSteps = 26;            // the ball at rest before anything moves
constexpr int keySteps = 3;              // between camera-key presses
constexpr int partSteps = 13;            // between the turn, the aim and the swing
constexpr int gestureSteps = 4;          // between the events of the rotate gesture
constexpr int drawBackEvents = 3;
constexpr int drawBackSteps = 8;         // between the draw-back events
constexpr int pushEvents = 4;

// Coarse speeds span these, in course units per step; refinement may go a little beyond.
constexpr double slowestSpeed = 0.003;
constexpr double fastestSpeed = 0.08;

constexpr std::uint64_t longestStroke = 30000;   // steps a simulated stroke may take to rest

// Scores of the outcomes that are not about the ball's place, worst first. A swing that
// misses would be planned again and again; a ball on the green without both start-area
// coins can never win; a penalty only costs a stroke.
constexpr double noStrikeScore = -4e6;
constexpr double gameLostScore = -3e6;     // sunk without the coins, or out of strokes
constexpr double strandedScore = -2e6;
constexpr double penaltyScore = -1e6;      // water or out of bounds
constexpr double wonScore = 1e6;

// Each stage of the hole's road scores above every place reached in the stages before it;
// within a stage, closer to its target is better.
constexpr double firstCoinStage = 0.0;
constexpr double secondCoinStage = 1000.0;
constexpr double windmillStage = 2000.0;
constexpr double thirdCoinStage = 3000.0;
constexpr double holeStage = 4000.0;

// A ball rolling over the cup slower than about 0.007 per step drops in; passing it faster
// counts as further away.
constexpr double passSpeedWeight = 10.0;

// While strokes are tried, their cues are not heard.
class SilentCues {
public:
    SilentCues() : previous(installSoundPlayer([](const char*) {})) {}
    ~SilentCues() { installSoundPlayer(std::move(previous)); }
    SilentCues(const SilentCues&) = delete;
    SilentCues& operator=(const SilentCues&) = delete;

private:
    std::function<void(const char*)> previous;
};

// A stroke's events in the order they are given, each at its own step.
class InputScript {
public:
    explicit InputScript(std::uint64_t firstStep) : step(firstStep) {}

    void wait(int steps) { step += std::uint64_t(steps); }
    void waitUntil(std::uint64_t later) { step = later; }
    std::uint64_t now() const { return step; }

    void add(InputEvent::Kind kind, int a, int b, int c = 0, int d = 0)
    {
        events.emplace_back(kind, step, a, b, c, d);
    }

    // A swing event: the putter reads the clock once for it.
    void addSwing(InputEvent::Kind kind, int a, int b, int c = 0, int d = 0)
    {
        add(kind, a, b, c, d);
        events.back().clockReads.push_back(demoClockMs(step));
    }

    std::vector<InputEvent> events;

private:
    std::uint64_t step;
};

double liftAfterDrawBack(int pixels) { return std::min(putterRestLift + pixels / pixelsPerLiftRadian, putterMaxLift); }

// value·ratio^n by repeated multiplication or division: exact IEEE operations, so the demo
// chooses the same speeds on every machine.
double timesPower(double value, double ratio, int n)
{
    for (int i = 0; i < n; ++i)
        value *= ratio;
    for (int i = 0; i > n; --i)
        value /= ratio;
    return value;
}

// The n-th root of v ≥ 1, by halving [1, v] until the ends are neighbours, with multiplications only.
double nthRoot(double v, int n)
{
    double low = 1.0;
    double high = v;
    for (double mid = (low + high) / 2; mid > low && mid < high; mid = (low + high) / 2)
        (timesPower(1.0, mid, n) < v ? low : high) = mid;
    return low;
}

// The push starts after the draw-back events, or at the press when there is no draw-back.
std::uint64_t pushStartStep(int drawBack, std::uint64_t pressStep)
{
    return drawBack > 0 ? pressStep + drawBackEvents * drawBackSteps : pressStep;
}

// The draw-back in pixels and the push in steps that strike closest to the speed for a
// swing whose button goes down at pressStep.
std::pair<int, int> swingFor(double speed, std::uint64_t pressStep)
{
    std::pair<int, int> best{0, 1};
    double bestError = HUGE_VAL;
    for (int drawBack = 0; drawBack <= longestDrawBack; ++drawBack) {
        const std::uint64_t pushStart = pushStartStep(drawBack, pressStep);
        const double liftChange = liftAfterDrawBack(drawBack) - putterMinLift;
        const double pushMs = strikeFactor * liftChange / speed;
        const int guess = int(std::lround(pushMs * stepsPerFrame / frameFloorMs));
        for (int push = std::max(1, guess - 1); push <= std::min(longestPush, guess + 1); ++push) {
            const double ms = demoClockMs(pushStart + push) - demoClockMs(pushStart);
            // how far off the speed is, as a factor either way (|log| of the ratio, without log)
            const double ratio = strikeFactor * liftChange / ms / speed;
            const double error = std::max(ratio, 1.0 / ratio);
            if (error < bestError) {
                bestError = error;
                best = {drawBack, push};
            }
        }
    }
    return best;
}

double distanceTo(const Ball& ball, double x, double z) { return length2(ball.x - x, ball.z - z); }

// The place of the ball within the road of the hole: the two coins of the start area, the
// windmill (whose throw is the only way to the green), the third coin, the hole.
double placeScore(const Game& game)
{
    int startCoins = 0;
    double nearestStartCoin = HUGE_VAL;
    const CourseObject* thirdCoin = nullptr;
    for (const auto& object : game.course.objects) {
        if (object->kindTag != coinKindTag)
            continue;
        if (object->index == 2) {
            thirdCoin = object.get();
        } else if (object->collected) {
            ++startCoins;
        } else {
            nearestStartCoin = std::min(nearestStartCoin, distanceTo(game.ball, object->position.x, object->position.z));
        }
    }
    if (onTheGreen(game)) {
        if (startCoins < 2)
            return strandedScore;
        if (!thirdCoin->collected)
            return thirdCoinStage - distanceTo(game.ball, thirdCoin->position.x, thirdCoin->position.z);
        return holeStage - distanceTo(game.ball, holeX, holeZ);
    }
    if (startCoins < 2)
        return (startCoins == 0 ? firstCoinStage : secondCoinStage) - nearestStartCoin;
    const CourseObject* windmill = game.course.findKind(windmillKindTag);
    return windmillStage - distanceTo(game.ball, windmill->position.x + windmillMouthOffset, windmill->position.z);
}

// Camera keys turn the view and the aim together, so the player looks along the stroke.
// Returns the presses, negative for the left key.
long turnCamera(InputScript* script, double turn)
{
    const long presses = std::lround(turn / keyTurn);
    for (long i = 0; i < std::labs(presses); ++i, script->wait(keySteps))
        script->add(InputEvent::Kind::key, presses > 0 ? keyRight : keyLeft, pointerX, pointerY);
    return presses;
}

// The rotate gesture: the aim turns by the handle's turn on the screen, reversed.
void rotateAim(const PutterState& putter, InputScript* script, double turn)
{
    const double handleDirection = roundedAtan2(putter.rotateHandleY, putter.rotateHandleX) - turn;
    const int x = pointerX + int(std::lround(handleReach * roundedCos(handleDirection) - putter.rotateHandleX));
    const int y = pointerY + int(std::lround(handleReach * roundedSin(handleDirection) - putter.rotateHandleY));
    script->add(InputEvent::Kind::button, leftButton, buttonPressed, pointerX, pointerY);
    script->wait(gestureSteps);
    script->add(InputEvent::Kind::motion, x, y);
    script->wait(gestureSteps);
    script->add(InputEvent::Kind::button, leftButton, buttonReleased, x, y);
}

// Press, draw back, then one unbroken push up past the strike; the events of the push stay
// short of the strike until the last.
void swing(InputScript* script, double speed)
{
    const auto [drawBack, push] = swingFor(speed, script->now());
    script->addSwing(InputEvent::Kind::button, rightButton, buttonPressed, pointerX, pointerY);
    if (drawBack > 0)
        for (int i = 1; i <= drawBackEvents; ++i) {
            script->wait(drawBackSteps);
            script->addSwing(InputEvent::Kind::motion, pointerX, pointerY + drawBack * i / drawBackEvents);
        }
    const std::uint64_t pushStart = script->now();
    const int backY = pointerY + drawBack;
    const int travel = drawBack + strikeTravel;
    const int count = std::min(pushEvents, push);
    int y = backY;
    for (int i = 1; i <= count; ++i) {
        script->waitUntil(pushStart + std::uint64_t(push * i / count));
        y = i < count ? backY - travel * i / count : backY - travel - 5;
        script->addSwing(InputEvent::Kind::motion, pointerX, y);
    }
    script->wait(gestureSteps);
    script->add(InputEvent::Kind::button, rightButton, buttonReleased, pointerX, y);
}

// What the course's objects may change in a resting game: the ball (carried, bounced,
// captured, splashed), the putter that waits beside it, the counts and the gravity.
bool restingStateKept(const GameState& now, const GameState& before)
{
    const Ball& a = now.ball;
    const Ball& b = before.ball;
    const PutterState& p = now.putter;
    const PutterState& q = before.putter;
    return a.x == b.x && a.y == b.y && a.z == b.z && a.velX == b.velX && a.velY == b.velY && a.velZ == b.velZ &&
           a.speed == b.speed && a.rollStep == b.rollStep && a.moving == b.moving && a.inHole == b.inHole &&
           a.heldByWindmill == b.heldByWindmill && a.skipGravityOnce == b.skipGravityOnce &&
           p.mode == q.mode && p.angle == q.angle && p.lift == q.lift && p.restBallX == q.restBallX &&
           p.restBallY == q.restBallY && p.restBallZ == q.restBallZ && now.camera.angle == before.camera.angle &&
           now.strokeCount == before.strokeCount && now.coinsCollected == before.coinsCollected &&
           now.coinsOnCourse == before.coinsOnCourse && now.gravity == before.gravity && now.ending == before.ending;
}

}  // namespace

bool onTheGreen(const GameState& game) { return game.ball.x < greenArea.maxX && game.ball.z < greenArea.maxZ; }

std::uint32_t demoClockMs(std::uint64_t step) { return std::uint32_t(1000000 + step * frameFloorMs / stepsPerFrame); }

std::vector<InputEvent> strokeEvents(const GameState& game, const Stroke& stroke, std::uint64_t firstStep)
{
    InputScript script(firstStep + lookSteps);
    const double turn = wrapAngle(stroke.aim - game.putter.angle);
    const long presses = turnCamera(&script, turn);
    script.wait(partSteps);
    rotateAim(game.putter, &script, turn - presses * keyTurn);
    script.wait(partSteps);
    swing(&script, stroke.speed);
    return script.events;
}

double scoreOutcome(const Game& game, const StrokeOutcome& outcome)
{
    if (!outcome.struck)
        return noStrikeScore;
    if (outcome.ended)
        return outcome.won ? wonScore : gameLostScore;
    if (outcome.penalty)
        return penaltyScore;
    if (game.coinsCollected >= 3 && onTheGreen(game))
        return holeStage - std::min(outcome.nearestPass, distanceTo(game.ball, holeX, holeZ));
    return placeScore(game);
}

void StrokePlanner::begin(const Game& game, const SearchSize& searchSize, std::uint64_t leadSteps)
{
    size = searchSize;
    trial = Trial();
    best = Try();
    result = PlannedStroke();
    stage = Stage::coarse;
    from = game;
    {
        const SilentCues quiet;
        for (std::uint64_t step = 0; step < leadSteps && !from.ended(); ++step)
            stepGame(from);
    }
    if (from.ended())
        stage = Stage::done;   // the game ends before the stroke: nothing to plan
    fromStep = from.steps;
    ahead = from;
    snapshots.assign(1, from);
    aheadUntouched = !from.ball.moving;
    const double aimBase = from.putter.angle;
    aimSpacing = 2.0 * roundedAcos(-1.0) / size.aims;
    coarseSpeedRatio = size.speeds > 1 ? nthRoot(fastestSpeed / slowestSpeed, size.speeds - 1) : 2.0;
    batch.clear();
    batchTries.clear();
    for (int a = 0; a < size.aims; ++a)
        for (int s = 0; s < size.speeds; ++s)
            batch.push_back({aimBase + wrapAngle(a * aimSpacing), timesPower(slowestSpeed, coarseSpeedRatio, s)});
    if (batch.empty())
        stage = Stage::done;
}

bool StrokePlanner::work(std::uint64_t stepBudget)
{
    if (stage == Stage::done)
        return true;
    const SilentCues quiet;
    while (stage != Stage::done) {
        if (!trial.underWay)
            startTrial();
        if (!playTrial(&stepBudget))
            break;
        endTrial();
    }
    return stage == Stage::done;
}

void StrokePlanner::finish()
{
    stage = Stage::done;
    trial.underWay = false;
}

// Every try starts from the resting ball the stroke is planned for, with the input made for
// that state. Its input up to the strike (or all of it, for a swing that misses) is given to
// the resting state alone, where it changes the putter and the camera only.
void StrokePlanner::startTrial()
{
    trial.underWay = true;
    trial.events = strokeEvents(from, batch[batchTries.size()], fromStep + 1);
    trial.nextEvent = 0;
    trial.steps = 0;
    trial.strokesBefore = from.strokeCount;
    trial.nearestPass = 1e9;
    trial.joined = false;
    trial.atStrike = from;
    for (trial.strikeEvent = 0; trial.strikeEvent < trial.events.size(); ++trial.strikeEvent) {
        const InputEvent& event = trial.events[trial.strikeEvent];
        trial.atStrike.steps = event.step;
        deliverEvent(trial.atStrike, event);
        if (trial.atStrike.strokeCount > trial.strokesBefore || trial.strikeEvent + 1 == trial.events.size())
            break;
    }
}

bool StrokePlanner::stepAhead(std::uint64_t* budget)
{
    if (*budget == 0)
        return false;
    stepGame(ahead);
    --*budget;
    ++result.trialSteps;
    aheadUntouched = aheadUntouched && restingStateKept(ahead, from);
    if ((ahead.steps - fromStep) % stepsPerFrame == 0)
        snapshots.push_back(ahead);
    return true;
}

// The try joins the world at its strike: the world's snapshot before it, played on to the
// strike, with the try's resting state put in. Where the world touched the resting state
// first, the try is played in full from the start instead.
bool StrokePlanner::joinTrial(std::uint64_t* budget)
{
    const std::uint64_t strikeStep = trial.atStrike.steps;
    while (aheadUntouched && ahead.steps < strikeStep)
        if (!stepAhead(budget))
            return false;
    trial.joined = true;
    if (!aheadUntouched || trial.events.empty()) {
        trial.game = from;
        return true;
    }
    trial.game = snapshots[(strikeStep - fromStep) / stepsPerFrame];
    while (trial.game.steps < strikeStep) {   // at most a frame's steps, whatever the budget
        stepGame(trial.game);
        *budget -= std::min<std::uint64_t>(*budget, 1);
        ++result.trialSteps;
    }
    static_cast<GameState&>(trial.game) = trial.atStrike;
    trial.nextEvent = trial.strikeEvent + 1;
    trial.steps = strikeStep - fromStep;
    return true;
}

// Plays the try on until the ball rests after its input, the stroke costs a penalty, the
// game ends, or the budget is spent.
bool StrokePlanner::playTrial(std::uint64_t* budget)
{
    if (!trial.joined && !joinTrial(budget))
        return false;
    const std::vector<InputEvent>& events = trial.events;
    Game& game = trial.game;
    while (trial.steps < longestStroke) {
        while (trial.nextEvent < events.size() && events[trial.nextEvent].step == game.steps)
            deliverEvent(game, events[trial.nextEvent++]);
        if (game.strokeCount > trial.strokesBefore + 1)
            return true;
        if (trial.nextEvent == events.size() && !game.ball.moving)
            return true;
        if (*budget == 0)
            return false;
        stepGame(game);
        if (game.ended())
            return true;   // the step that ended the game is not counted
        --*budget;
        ++trial.steps;
        ++result.trialSteps;
        if (game.coinsCollected >= 3 && onTheGreen(game))
            trial.nearestPass = std::min(trial.nearestPass, distanceTo(game.ball, holeX, holeZ) + passSpeedWeight * game.ball.speed);
    }
    return true;
}

// Scores the try in the state it ended in, then moves the search on.
void StrokePlanner::endTrial()
{
    trial.underWay = false;
    const Game& game = trial.game;
    StrokeOutcome outcome;
    outcome.struck = game.strokeCount > trial.strokesBefore;
    outcome.penalty = game.strokeCount > trial.strokesBefore + 1;
    outcome.ended = game.ended();
    outcome.won = game.ending == Ending::won;
    outcome.nearestPass = trial.nearestPass;
    const Try tried{batch[batchTries.size()], scoreOutcome(game, outcome)};
    batchTries.push_back(tried);
    ++result.tries;
    if (tried.score > best.score) {
        best = tried;
        result.stroke = tried.stroke;
        result.score = tried.score;
        result.events = trial.events;
    }
    if (batchTries.size() < batch.size())
        return;
    if (stage == Stage::coarse) {
        startRefining();
        return;
    }
    for (const Try& t : batchTries)
        if (t.score > around.score)
            around = t;
    aimStep /= 2;
    speedRatio = std::sqrt(speedRatio);
    ++round;
    nextRefinement();
}

// The best coarse strokes are refined one after another, each from its own coarse try.
void StrokePlanner::startRefining()
{
    coarse = batchTries;
    std::stable_sort(coarse.begin(), coarse.end(), [](const Try& a, const Try& b) { return a.score > b.score; });
    stage = Stage::refining;
    finalist = -1;
    round = size.refinements;
    nextRefinement();
}

void StrokePlanner::nextRefinement()
{
    if (round < size.refinements) {
        neighbourBatch();
        return;
    }
    ++finalist;
    if (finalist >= std::min(size.finalists, int(coarse.size()))) {
        stage = Stage::done;
        return;
    }
    around = coarse[std::size_t(finalist)];
    aimStep = aimSpacing / 2;
    speedRatio = std::sqrt(coarseSpeedRatio);
    round = 0;
    nextRefinement();
}

// The eight neighbours of the centre in aim and speed; the best of them, if better than the
// centre, is the next round's centre, with the steps halved.
void StrokePlanner::neighbourBatch()
{
    batch.clear();
    batchTries.clear();
    for (int da = -1; da <= 1; ++da)
        for (int ds = -1; ds <= 1; ++ds)
            if (da != 0 || ds != 0)
                batch.push_back({around.stroke.aim + da * aimStep, timesPower(around.stroke.speed, speedRatio, ds)});
}

PlannedStroke planStroke(const Game& game, const SearchSize& size)
{
    StrokePlanner planner;
    planner.begin(game, size, 0);
    planner.work(UINT64_MAX);
    return planner.plan();
}

}  // namespace pelmora
