// render/ending_text.h — the game's ending over the last picture of the course: its own text,
// line by line, on a dark band across the middle of the window, sized to fit the window's
// width. Desktop only: the page shows the endings in its own HTML.
#pragma once

#include "course/game.h"

namespace pelmora {

// The colour of the ending's letters, 0 to 255: a gold nothing on the course is drawn in.
constexpr unsigned char endingTextColour[3] = {255, 204, 51};

// Over what the back buffer holds; lines apart by '\n'. A caption, when given, is one line of
// smaller letters under them, on the same band: what the player can do next.
void drawEndingText(const char* text, const char* caption = nullptr);
// The frame, the text (and caption) over it, the buffers swapped.
void displayEnding(Game& game, const char* text, const Game* ghost = nullptr, const char* caption = nullptr);

}  // namespace pelmora
