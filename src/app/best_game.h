// app/best_game.h — the player's best game, the fewest strokes in a win of their own, kept
// between games in a small file: $XDG_DATA_HOME/pelmora/best-game (~/.local/share/pelmora/
// when XDG_DATA_HOME is not set). Replays and the demo do not count.
#pragma once

#include <iosfwd>
#include <string>

namespace pelmora {

// Where the best game is kept, from the environment; empty when neither XDG_DATA_HOME nor
// HOME says where that is.
std::string bestGamePath();

// After an ending of the player's own game: a win in fewer strokes than the best kept (or the
// first win) becomes the best; then the best is said in one line to out. A file that cannot be
// read, is not a best-game file (more than a few hundred bytes are never read) or cannot be
// written is reported in one line to complaints and left as it was. The new best replaces the
// file whole (platform/safe_file.h), and a win reads and writes it under the folder's lock:
// of two games ending at once, the better is kept.
void keepBestGame(const std::string& path, bool won, int strokes, const std::string& today,
                  std::ostream& out, std::ostream& complaints);

}  // namespace pelmora
