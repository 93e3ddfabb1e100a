// controls/key_putter.h — the putter played with keys alone: A and D make the rotate gesture in
// small steps, Space held draws the putter back and released swings it. The keys become the
// same button and motion events the mouse gives, handed to whatever the window takes them with.
#pragma once

#include <cstdint>

#include "game/game_state.h"

namespace pelmora {

using ButtonOutput = void (*)(int button, int state, int x, int y);
using MotionOutput = void (*)(int x, int y);

constexpr double keyAimStep = 0.04;              // radians one step of A or D turns the putter
constexpr std::uint32_t keyRepeatDelayMs = 300;  // a held A or D starts stepping after this long
constexpr std::uint32_t keyStepMs = 40;          // and then steps this often
constexpr std::uint32_t fullDrawBackMs = 2000;   // Space held this long draws all the way back
constexpr double gentlestKeyStroke = 0.003;      // ball speed per step of a tap of Space
constexpr double hardestKeyStroke = 0.09;        // and of Space held fullDrawBackMs or longer

// Where the synthesised events go (the window's own callbacks, or the recording ones); none
// while a replay or the demo plays, and then the keys do nothing.
void connectKeyPutter(ButtonOutput button, MotionOutput motion);

// A key pressed (down) or released; true when it is one of the putter's keys. A held key's
// repeated presses change nothing; its release takes effect at the next step.
bool putterKey(const GameState& game, unsigned char key, bool down);

// Called before every game step: sends the events due by the clock while a key is held.
void stepKeyPutter(const GameState& game);

// The ball's speed per step a Space held for that long strikes with.
double keyStrokeSpeed(std::uint32_t heldMs);

}  // namespace pelmora
