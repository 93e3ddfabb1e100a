// app/window_keys.h — the window's one callback for ordinary keys: each key goes to the
// feature that answers it.
#pragma once

namespace pelmora {

void windowKey(unsigned char key, int x, int y);   // registered with glutKeyboardFunc

}  // namespace pelmora
