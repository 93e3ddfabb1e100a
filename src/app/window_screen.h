// app/window_screen.h — what the window shows besides its ending: the intro's two pages (in
// the game in its window), and the game itself, with "PAUSED" over it while it holds still
// and the controls card over it while the player asks for it.
#pragma once

#include <functional>

namespace pelmora {

// The objective page, then the controls page, each closed by a key, a click or a tap; the
// console gets the same pages as it always has (it is not waited on), then "GAME STARTED!",
// and then comes next.
void showIntroInWindow(std::function<void()> next);
// A key or a click (a tap of the touch screen comes as one) while a page shows: the next
// page, or the game. False when no page shows.
bool introKey();

// The game from now on: the display callback draws it, and logs each frame when the frame
// log is open.
void showGameInWindow();

// H or F1: the card shown, or hidden again; the console gets it each time it is shown.
void toggleControlsCard();

// The toolkit's window status: the player's own game pauses while its window is hidden
// and goes on once it shows again (unless the player paused it first).
void noticeWindowStatus(int state);

}  // namespace pelmora
