// controls/key_putter.h — the putter played with keys alone: A and D make the rotate gesture in
// small steps, Space held draws the putter back and released swings it. The keys become the
// same button and motion events the mouse gives, handed to whatever the window takes them with.
#pragma once

#include <cstdint>
#include <functional>

#include "game/game_state.h"

namespace pelmora {

// Where the synthesised events go: the window's own input, or its recording.
using ButtonOutput = std::function<void(int button, int state, int x, int y)>;
using MotionOutput = std::function<void(int x, int y)>;

constexpr int keyGestureStartX = 400;            // where every gesture starts, the window's middle
constexpr int keyGestureStartY = 300;
constexpr double keyAimStep = 0.04;              // radians one step of A or D turns the putter
constexpr std::uint32_t keyRepeatDelayMs = 300;  // a held A or D starts stepping after this long
constexpr std::uint32_t keyStepMs = 40;          // and then steps this often
constexpr std::uint32_t fullDrawBackMs = 2000;   // Space held this long draws all the way back
constexpr double gentlestKeyStroke = 0.003;      // ball speed per step of a tap of Space
constexpr double hardestKeyStroke = 0.09;        // and of Space held fullDrawBackMs or longer

// The keyboard's gesture under way: what the held key makes, and where its pointer is. It
// reads the game's putter as the gesture goes, and changes the game only through its outputs.
class KeyPutter {
public:
    // Where the events go; none (empty outputs) while a replay or the demo plays, and then
    // the keys do nothing. Connecting ends any gesture under way.
    void connect(ButtonOutput button, MotionOutput motion);

    // A key pressed (down) or released; true when it is one of the putter's keys. A held
    // key's repeated presses change nothing; its release takes effect at the next step.
    bool handleKey(const GameState& game, unsigned char key, bool down);

    // Called before every game step: sends the events due by the clock while a key is held.
    void step(const GameState& game);

private:
    enum class Gesture { none, turning, drawingBack, pushing };

    void sendTurnStep(const PutterState& putter);
    void startTurning(const PutterState& putter, int direction);
    void stepTurning(const PutterState& putter, std::uint32_t elapsed);
    void stepDrawingBack(const PutterState& putter, std::uint32_t elapsed, std::uint32_t now);
    void stepPushing(std::uint32_t now);

    ButtonOutput buttonOutput;            // where the synthesised events go
    MotionOutput motionOutput;            // and their motions
    Gesture gesture = Gesture::none;      // what the held key is making
    unsigned char heldKey = 0;            // the key that began the gesture
    bool releasePending = false;          // it was released since the last step
    int turnDirection = 0;                // +1 turns the aim left on the screen (A), -1 right (D)
    std::uint32_t pressTime = 0;          // clock time the key went down, ms
    long turnStepsSent = 0;               // steps of the turn sent since the press
    int pointerX = keyGestureStartX;      // the gesture's pointer, pixels
    int pointerY = keyGestureStartY;
    std::uint32_t pushStart = 0;          // clock time the forward push began, ms
    int pushBackY = keyGestureStartY;     // the pointer's height then
    double pushMs = 0.0;                  // how long the push takes for the chosen stroke
};

// The ball's speed per step a Space held for that long strikes with.
double keyStrokeSpeed(std::uint32_t heldMs);

}  // namespace pelmora
