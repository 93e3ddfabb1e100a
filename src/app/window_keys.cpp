#include "app/window_keys.h"

#include "app/window_ending.h"

namespace pelmora {

void windowKey(unsigned char key, int, int)
{
    if (quitKey(key))
        return;
}

}  // namespace pelmora
