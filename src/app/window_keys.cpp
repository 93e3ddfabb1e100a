#include "app/window_keys.h"

#include "play/replay_driver.h"

namespace pelmora {

// Each feature's function says whether the key was its own.
void windowKey(unsigned char key, int, int)
{
    if (replayKey(key))
        return;
}

}  // namespace pelmora
