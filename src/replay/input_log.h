// replay/input_log.h — a game's input as a text file: every event that reached the window's
// callbacks, the step it arrived at, and the clock readings the game took while handling it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/game_state.h"

namespace pelmora {

struct InputEvent {
    enum class Kind { button, motion, key };

    InputEvent() = default;
    InputEvent(Kind kind, std::uint64_t step, int a, int b, int c = 0, int d = 0)
        : kind(kind), step(step), args{a, b, c, d} {}

    Kind kind = Kind::motion;
    std::uint64_t step = 0;                  // steps completed before the event arrived
    int args[4] = {};                        // button: button, state, x, y; motion: x, y; key: key, x, y
    std::vector<std::uint32_t> clockReads;   // what the clock said each time it was read, in order
};

// The format's version line. Version 2: the game's own correctly rounded trigonometry, the
// same on every machine. A version 1 log (the C library's) still plays, with a warning.
constexpr const char* inputLogHeader = "pelmora-input 2";

// One event as a line of the log, its line end included.
std::string inputLogLine(const InputEvent& event);

// Writes the version line at once and every event as it comes, flushed, so a game that ends
// or is killed leaves a usable file. A write that fails (a full disk) is told on stderr, once,
// the recording stops there and the process's exit code becomes 2. Kept in memory instead (the
// page's own record of its game), the same text is built up for text().
class InputRecorder {
public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    ~InputRecorder();

    bool open(const std::string& path);                      // false when the file cannot be created
    bool start(std::FILE* opened, const std::string& path);  // takes an open file; false when the
                                                             // version line cannot be written
    void write(const InputEvent& event);
    void keepInMemory();                                 // starts the text afresh: the version line only
    const std::string& text() const { return kept; }     // the log kept in memory so far

private:
    bool flush();                  // false, once told, when the file has failed
    void lose(int reason) const;   // tells that the recording is lost, and why

    std::FILE* file = nullptr;
    std::string name;        // for the message when a write fails
    bool keeping = false;    // the text is kept in memory too
    std::string kept;        // ... here
};

struct ParsedLog {
    std::vector<InputEvent> events;
    std::string error;          // empty when the log is good: otherwise "line N: what is wrong"
    std::string warning;        // one line when the log was recorded under older rules: it plays, perhaps differently
};

// Reads a whole log, a line at a time: what it keeps grows with the events, not with the
// input. A last line without its line end was cut off while being written: it is dropped and
// the events before it play. A line end may be CRLF. A line of more than 1024 characters,
// or one with a control character other than a tab, is refused; what a message quotes from
// the log is shown with its control characters as visible escapes.
ParsedLog parseInputLog(std::istream& in);

// Reads the log in the file at path, which must be a regular file or a pipe: a folder or a
// device (/dev/zero) is refused, and so is a file that cannot be opened, with the reason.
ParsedLog readInputLogFile(const std::string& path);

// Hands the event to its callback, with the clock answering from its recorded readings.
void deliverEvent(GameState& game, const InputEvent& event);

// Calls the callbacks for an event arriving now and returns it as recorded, clock readings
// included.
InputEvent handleLiveEvent(GameState& game, InputEvent::Kind kind, int a, int b, int c = 0, int d = 0);

}  // namespace pelmora
