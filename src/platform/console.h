// platform/console.h — the console's key wait and screen clear for the intro pages.
#pragma once

#include <functional>
#include <streambuf>

namespace pelmora {

// Waits for one key press, read without echo and without Enter; the terminal's settings
// are restored afterwards, and also when Ctrl-C or SIGTERM ends the process meanwhile.
// When standard input is not a terminal, one byte is a key press and end of input ends
// the wait at once.
void waitForKey();

constexpr int escapeKey = 27;           // the byte a lone Escape sends
constexpr int endOfInput = -1;          // what readKey gives when input has ended

// Waits for one key press as waitForKey does and gives its byte; endOfInput when input has
// ended. A key that sends a sequence starting with Escape (an arrow, F1) gives 0, not Escape.
int readKey();

// Empties the console when standard output is a terminal; writes nothing otherwise.
void clearConsole();

// For its lifetime, whatever the game writes to std::cout goes nowhere: for games played
// where nobody watches (the demo's tries, the fuzzing run).
class SilencedConsole {
public:
    SilencedConsole();
    ~SilencedConsole();
    SilencedConsole(const SilencedConsole&) = delete;
    SilencedConsole& operator=(const SilencedConsole&) = delete;

private:
    class Nowhere : public std::streambuf {
    protected:
        int overflow(int c) override { return c; }
    };
    Nowhere nowhere;
    std::streambuf* console;   // the buffer put back at the end
};

// Seams for tests: an empty function restores the real key wait or clear.
void installKeyWait(std::function<void()> hook);
void installConsoleClear(std::function<void()> hook);

}  // namespace pelmora
