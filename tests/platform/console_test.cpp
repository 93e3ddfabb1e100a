// The console's key wait on a real pseudo-terminal, and on pipes and closed input.
#include "platform/console.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/pty_child.h"

namespace pelmora {
namespace {

using namespace std::chrono_literals;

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

// The key the answer to a question is read with: on a terminal, Enter as the terminal gives
// it, a lone Escape, and a key whose sequence begins with Escape counted as another key.
TEST(ConsoleReadKey, GivesTheKeyTypedOnATerminal)
{
    struct Case { const char* typed; int key; } cases[] = {
        {"q", 'q'},
        {"\r", '\n'},        // Enter: the terminal turns its carriage return into a line end
        {"\x1b", escapeKey},  // Escape alone
        {"\x1b[A", 0},        // the up arrow: not Escape
    };
    for (const auto& c : cases) {
        PtyChild child([] { std::cout << "key " << readKey() << "." << std::flush; });
        ASSERT_TRUE(child.waitForRawMode());
        child.type(c.typed);
        const std::string out = child.finish();
        ASSERT_TRUE(child.reaped);
        EXPECT_NE(out.find("key " + std::to_string(c.key) + "."), std::string::npos) << out;
        EXPECT_TRUE(terminalIsNormal(child.slave));
    }
}

TEST(ConsoleReadKey, OnAPipeEachByteAndThenTheEndOfInput)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "\x1bq", 2), 2);
    close(fds[1]);
    const int result = runWithInput(fds[0], [] {
        const int first = readKey();    // a pipe sends no sequences: Escape is Escape
        const int second = readKey();
        const int third = readKey();
        return first == escapeKey && second == 'q' && third == endOfInput ? 0 : 1;
    });
    close(fds[0]);
    EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace pelmora
