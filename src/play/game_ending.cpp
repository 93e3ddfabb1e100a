#include "play/game_ending.h"

#include <iostream>

#include "platform/clock.h"

namespace pelmora {

int tellEnding(Ending ending, const std::function<void(const char*)>& show)
{
    const char* const text = endingText(ending);
    if (ending == Ending::strokeLimit) {
        std::cout << "\n\n" << text << std::endl << std::endl;   // its reason, then "GAME OVER"
        if (show)
            show(text);
        return endingExitCode;
    }
    if (show)
        show(text);   // the window shows it during the pause; the console after it
    sleepMs(holeOutPauseMs);
    std::cout << text << std::endl;
    return endingExitCode;
}

}  // namespace pelmora
