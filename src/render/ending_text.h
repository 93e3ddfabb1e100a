// render/ending_text.h — the game's ending over the last picture of the course: its own text,
// line by line, on a dark band across the middle of the window, sized to fit the window's
// width. Desktop only: the page shows the endings in its own HTML.
#pragma once

#include "course/game.h"

namespace pelmora {

// The colour of the ending's letters, 0 to 255: a gold nothing on the course is drawn in.
constexpr unsigned char endingTextColour[3] = {255, 204, 51};

void drawEndingText(const char* text);   // over what the back buffer holds; lines apart by '\n'
void displayEnding(Game& game, const char* text, const Game* ghost = nullptr);   // the frame, the text over it, the buffers swapped

}  // namespace pelmora
