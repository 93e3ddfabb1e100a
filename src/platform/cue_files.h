// platform/cue_files.h — where a sound cue named by the game is read from.
#pragma once

#include <string>

namespace pelmora {

// The file to play for a cue: the name itself when the working directory holds it,
// otherwise the first of the game's data folders that does (beside the installed binary, the
// build tree in a developer's build, the install folder). Empty when none has it.
std::string findCueFile(const char* name);

}  // namespace pelmora
