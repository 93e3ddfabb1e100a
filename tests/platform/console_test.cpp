// The console's key wait on a real pseudo-terminal, and on pipes and closed input.
#include "platform/console.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/program_entry.h"

namespace pelmora {
namespace {

using namespace std::chrono_literals;

bool terminalIsNormal(int fd)
{
    termios t;
    return tcgetattr(fd, &t) == 0 && (t.c_lflag & ECHO) && (t.c_lflag & ICANON);
}

// A child process whose controlling terminal is a fresh pseudo-terminal.
class PtyChild {
public:
    template <typename Body>
    explicit PtyChild(Body body)
    {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        pid = fork();
        if (pid == 0) {
            close(master);
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            dup2(slave, 0);
            dup2(slave, 1);
            dup2(slave, 2);
            body();
            std::cout.flush();
            _exit(0);
        }
    }

    ~PtyChild()
    {
        if (pid > 0 && !reaped) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(master);
        close(slave);
    }

    // Waits until the child has put the terminal into key-wait mode.
    bool waitForRawMode()
    {
        for (auto waited = 0ms; waited < 10000ms; waited += 5ms) {
            termios t;
            if (tcgetattr(slave, &t) == 0 && !(t.c_lflag & ECHO) && !(t.c_lflag & ICANON))
                return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    void type(const char* keys) { ASSERT_EQ(write(master, keys, std::strlen(keys)), ssize_t(std::strlen(keys))); }

    // Everything the child wrote until it exits (or 10 s pass); then reaps it.
    std::string finish()
    {
        std::string out;
        char buffer[4096];
        for (auto waited = 0ms; waited < 10000ms;) {
            pollfd p = {master, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) {
                const ssize_t got = read(master, buffer, sizeof buffer);
                if (got > 0) {
                    out.append(buffer, std::size_t(got));
                    continue;
                }
            }
            if (waitpid(pid, &status, WNOHANG) == pid) {
                reaped = true;
                while (poll(&p, 1, 0) > 0) {
                    const ssize_t got = read(master, buffer, sizeof buffer);
                    if (got <= 0)
                        break;
                    out.append(buffer, std::size_t(got));
                }
                return out;
            }
            waited += 20ms;
        }
        return out;
    }

    int master = -1;
    int slave = -1;    // kept open here so the terminal's settings can be read after the child
    pid_t pid = -1;
    int status = 0;
    bool reaped = false;
};

TEST(ConsoleKeyWait, OneKeyWithoutEchoOrEnterThenTheTerminalIsRestored)
{
    PtyChild child([] {
        std::cout << "waiting:" << std::flush;
        waitForKey();
        std::cout << (terminalIsNormal(0) ? "normal" : "raw") << std::flush;
    });
    ASSERT_TRUE(child.waitForRawMode());
    child.type("x");
    const std::string out = child.finish();
    ASSERT_TRUE(child.reaped);
    EXPECT_TRUE(WIFEXITED(child.status));
    EXPECT_NE(out.find("waiting:normal"), std::string::npos) << out;   // no echoed x, no Enter
    EXPECT_EQ(out.find('x'), std::string::npos) << out;
    EXPECT_TRUE(terminalIsNormal(child.slave));
}

TEST(ConsoleKeyWait, AnInterruptDuringTheWaitRestoresTheTerminal)
{
    struct Case { const char* keys; int signal; } cases[] = {
        {"\x03", SIGINT},    // Ctrl-C typed at the prompt
        {nullptr, SIGTERM},  // ended from outside
    };
    for (const auto& c : cases) {
        PtyChild child([] {
            waitForKey();
            std::cout << "the wait returned" << std::flush;
        });
        ASSERT_TRUE(child.waitForRawMode());
        if (c.keys)
            child.type(c.keys);
        else
            kill(child.pid, c.signal);
        const std::string out = child.finish();
        ASSERT_TRUE(child.reaped);
        EXPECT_TRUE(WIFSIGNALED(child.status)) << out;
        EXPECT_EQ(WTERMSIG(child.status), c.signal);
        EXPECT_TRUE(terminalIsNormal(child.slave)) << "signal " << c.signal;
    }
}

TEST(ConsoleKeyWait, TheIntroOnATerminalClearsBetweenPagesAndLeavesItNormal)
{
    PtyChild child([] {
        installKeyWait({});
        showIntro();
        std::cout << (terminalIsNormal(0) ? "[normal]" : "[raw]") << std::flush;
    });
    ASSERT_TRUE(child.waitForRawMode());
    child.type("a");
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(child.waitForRawMode());
    child.type("b");
    const std::string out = child.finish();
    ASSERT_TRUE(child.reaped);
    // no key echoed: each prompt is followed straight by what comes next
    EXPECT_NE(out.find("Press any key to continue...\x1b[H\x1b[2J\x1b[3J----Controls"), std::string::npos) << out;
    EXPECT_NE(out.find("Press any key to start...GAME STARTED!\r\n[normal]"), std::string::npos) << out;
}

// Runs body in a child whose standard input reads from input_fd; returns how it ended.
template <typename Body>
int runWithInput(int inputFd, Body body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(inputFd, 0);
        alarm(10);   // a wait that hangs fails the test instead of stalling it
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(ConsoleKeyWait, OnAPipeEachByteIsAKeyAndEndOfInputEndsTheWait)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "ab", 2), 2);
    close(fds[1]);
    const int result = runWithInput(fds[0], [] {
        waitForKey();
        waitForKey();   // the second byte
        char rest;
        if (read(0, &rest, 1) != 0)
            return 1;   // more than one byte per key was taken
        waitForKey();   // end of input: returns at once
        waitForKey();
        return 0;
    });
    close(fds[0]);
    EXPECT_EQ(result, 0);

    const int devNull = open("/dev/null", O_RDONLY);
    EXPECT_EQ(runWithInput(devNull, [] { waitForKey(); return 0; }), 0);
    close(devNull);
}

TEST(ConsoleKeyWait, AFirstByteIsOneKeyEvenWithMoreToCome)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "k", 1), 1);   // the writer stays open: no end of input
    const int result = runWithInput(fds[0], [] {
        waitForKey();
        return 0;
    });
    close(fds[1]);
    close(fds[0]);
    EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace pelmora
