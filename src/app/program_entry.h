// app/program_entry.h — the console intro, the window and the hand-over to the main loop.
#pragma once

namespace pelmora {

void showIntro();                       // the two console pages, each closed by a key
int runProgram(int argc, char** argv);  // the whole program; does not return while the game runs

}  // namespace pelmora
