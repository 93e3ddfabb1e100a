// app/window_keys.h — the window's ordinary keys (letters, digits), handed to the module whose
// feature each is.
#pragma once

namespace pelmora {

// The keyboard callback the window registers.
void windowKey(unsigned char key, int x, int y);

}  // namespace pelmora
