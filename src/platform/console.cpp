#include "platform/console.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace pelmora {

namespace {

std::function<void()> keyWaitHook;      // a test's key wait, or empty for the real one
std::function<void()> clearHook;        // a test's clear, or empty for the real one

termios savedTerminal;                  // the terminal's settings before the key wait
volatile std::sig_atomic_t terminalRaw; // set while the terminal is in key-wait mode

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Puts the terminal back, then lets the signal end the process as it would have.
void restoreAndReraise(int sig)
{
    if (terminalRaw)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Terminal in key-wait mode for its lifetime: no line buffering, no echo, signals kept.
class RawTerminal {
public:
    RawTerminal()
    {
        if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0)
            return;
        struct sigaction action = {};
        action.sa_handler = restoreAndReraise;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < signalCount; ++i)
            sigaction(endingSignals[i], &action, &previous[i]);

        termios raw = savedTerminal;
        raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        terminalRaw = 1;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        active = true;
    }

    ~RawTerminal()
    {
        if (!active)
            return;
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        terminalRaw = 0;
        for (int i = 0; i < signalCount; ++i)
            sigaction(endingSignals[i], &previous[i], nullptr);
    }

    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

private:
    static constexpr int signalCount = sizeof endingSignals / sizeof endingSignals[0];
    struct sigaction previous[signalCount] = {};
    bool active = false;
};

// One byte, or endOfInput at end of input or on an error.
int readOneByte()
{
    unsigned char key;
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, &key, 1);
        if (got < 0 && errno == EINTR)
            continue;
        return got == 1 ? key : endOfInput;
    }
}

// Whether more input follows within ms milliseconds: a terminal sends a key's sequence at once.
bool moreInputWithin(int ms)
{
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, ms) > 0 && (input.revents & POLLIN);
}

}  // namespace

void waitForKey()
{
    std::cout.flush();
    std::fflush(stdout);
    if (keyWaitHook) {
        keyWaitHook();
        return;
    }
    const RawTerminal raw;   // leaves a stdin that is no terminal as it is
    readOneByte();
}

int readKey()
{
    std::cout.flush();
    std::fflush(stdout);
    const RawTerminal raw;
    const int key = readOneByte();
    if (key != escapeKey || !isatty(STDIN_FILENO) || !moreInputWithin(50))
        return key;
    while (moreInputWithin(50))   // the rest of the sequence belongs to the same key
        if (readOneByte() == endOfInput)
            break;
    return 0;
}

void clearConsole()
{
    if (clearHook) {
        clearHook();
        return;
    }
    if (isatty(STDOUT_FILENO))
        std::cout << "\x1b[H\x1b[2J\x1b[3J" << std::flush;   // home, erase screen and scrollback
}

SilencedConsole::SilencedConsole() : console(std::cout.rdbuf(&nowhere)) {}

SilencedConsole::~SilencedConsole() { std::cout.rdbuf(console); }

void installKeyWait(std::function<void()> hook) { keyWaitHook = std::move(hook); }
void installConsoleClear(std::function<void()> hook) { clearHook = std::move(hook); }

}  // namespace pelmora
