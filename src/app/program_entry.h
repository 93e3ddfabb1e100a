// app/program_entry.h — the console intro, the window and the hand-over to the main loop.
#pragma once

namespace pelmora {

constexpr const char* makerCredit = "Made by the Pelmora Golf team";   // banner and window title
constexpr const char* makerYear = "2026";
constexpr const char* makerAddress = "https://pelmora.example/";

void showIntro();                       // the two console pages, each closed by a key
int runProgram(int argc, char** argv);  // the whole program; does not return while the game runs

}  // namespace pelmora
