// platform/visible_text.h — text from outside (a log's contents, a file name, a library's
// message) made safe to write to a terminal.
#pragma once

#include <cstddef>
#include <string>

namespace pelmora {

// The text with every control character written as a visible escape (\t, \r, \n, or \xNN:
// an escape sequence's \x1b, a NUL's \x00) and a backslash doubled, so no text can move the
// cursor, recolour or clear the terminal it is shown on. Well-formed UTF-8 letters stay as
// they are; a stray byte of 0x80 or more is escaped too, as are the C1 controls. Past
// mostChars bytes of the original the rest is left out and "..." ends it.
std::string visibleText(const std::string& text, std::size_t mostChars = 64);

}  // namespace pelmora
