// render/text_page.h — text in the window in the toolkit's fixed-width 9 × 15 letters, gold:
// the intro's pages over the whole window, and the controls card over the course.
// Desktop only: the page shows its own in HTML.
#pragma once

#include <string>

namespace pelmora {

// The text alone on a black window, its block of lines in the middle, in the back buffer;
// and the same with the buffers swapped.
void drawTextPage(const std::string& text);
void displayTextPage(const std::string& text);

// The text over what the back buffer holds, on a dark band behind its block of lines.
void drawTextPanel(const std::string& text);

}  // namespace pelmora
