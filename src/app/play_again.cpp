#include "app/play_again.h"

#include <GL/freeglut.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <linux/close_range.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/console.h"

extern char** environ;

namespace pelmora {

namespace {

constexpr int ctrlD = 4;   // in the key wait's mode the terminal hands it over as a byte

std::vector<std::string> startArguments;     // the command line as the program got it
std::vector<std::string> startEnvironment;   // the environment before any library changed it

std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The same program with the same arguments and environment; nothing open but the console's
// three. Returns only when it cannot.
void startAgain()
{
    std::cout.flush();
    std::fflush(stdout);
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)   // a kernel older than 5.11
        for (int fd = 3; fd < 1024; ++fd)
            fcntl(fd, F_SETFD, FD_CLOEXEC);
    std::vector<char*> arguments = pointersTo(startArguments);
    std::vector<char*> environment = pointersTo(startEnvironment);
    execve("/proc/self/exe", arguments.data(), environment.data());
    std::cerr << "pelmora: cannot start the game again: " << std::strerror(errno) << "\n";
}

}  // namespace

void rememberStart(int argc, char** argv)
{
    startArguments.assign(argv, argv + argc);
    startEnvironment.clear();
    for (char** variable = environ; *variable; ++variable)
        startEnvironment.emplace_back(*variable);
}

void askToPlayAgain()
{
    if (glutGet(GLUT_INIT_STATE))
        glutExit();   // the terminal the player answers in comes to the front
    std::cout << "\nPress Enter to play again, or Escape or q to close." << std::flush;
    for (;;) {
        const int key = readKey();
        if (key == '\n' || key == '\r') {
            std::cout << "\n\n";
            startAgain();
            return;
        }
        if (key == endOfInput || key == escapeKey || key == 'q' || key == 'Q' || key == ctrlD) {
            std::cout << "\n";
            return;
        }
    }
}

}  // namespace pelmora
