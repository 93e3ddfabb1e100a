// platform/visible_text.h — text from outside (a log's contents, a file name, a library's
// message) made safe to write to a terminal.
#pragma once

#include <cstddef>
#include <string>

namespace pelmora {

// The text with every byte that is not printable ASCII written as a visible escape (\t, \r,
// \n, or \xNN: an escape sequence's \x1b, a NUL's \x00, each byte of a UTF-8 letter) and a
// backslash doubled, so no text can move the cursor, recolour or clear the terminal it is
// shown on. Past mostChars bytes of the original the rest is left out and "..." ends it.
// For what a file says: a log is ASCII, so anything else in it is shown byte by byte.
std::string visibleText(const std::string& text, std::size_t mostChars = 64);

// The same for a file's name, which may be spelt in any language: well-formed UTF-8 letters
// stay as they are (the C1 controls, stray bytes and the like are still escaped), up to 256
// bytes.
std::string visibleName(const std::string& name);

}  // namespace pelmora
