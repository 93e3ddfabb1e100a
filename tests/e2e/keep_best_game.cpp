// The game's own keeping of the best game after an ending, in a process of its own, started
// by its caller at the moment it chooses: it waits for its standard input to end, then keeps
// the ending as the game does. Usage: keep_best_game FILE won|lost STROKES DATE
#include <cstdio>
#include <iostream>
#include <string>

#include "app/best_game.h"

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "Usage: keep_best_game FILE won|lost STROKES DATE\n";
        return 2;
    }
    while (std::getchar() != EOF) {
    }
    pelmora::keepBestGame(argv[1], std::string(argv[2]) == "won", std::stoi(argv[3]), argv[4], std::cout, std::cerr);
    return 0;
}
