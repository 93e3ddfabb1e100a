// A child process on a fresh pseudo-terminal, for the tests of the console's key wait.
#pragma once

#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace pelmora {

using namespace std::chrono_literals;

inline bool terminalIsNormal(int fd)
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

}  // namespace pelmora
