#include "app/window_keys.h"

#include "play/replay_driver.h"

namespace pelmora {

// Each feature's function takes the keys that are its own and ignores the rest.
void windowKey(unsigned char key, int, int)
{
    replayKey(key);   // P, 1, 2, 4, N during a replay
}

}  // namespace pelmora
