// play/input_log.h — a game's input as a text file: every event that reached the window's
// callbacks, the step it arrived at, and the clock readings the game took while handling it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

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

// Writes the version line at once and every event as it comes, flushed, so a game that ends
// or is killed leaves a usable file.
class InputRecorder {
public:
    bool open(const std::string& path);   // false when the file cannot be created
    void write(const InputEvent& event);
    ~InputRecorder();

private:
    std::FILE* file = nullptr;
};

struct ParsedLog {
    std::vector<InputEvent> events;
    std::string error;          // empty when the log is good: otherwise "line N: what is wrong"
    std::string warning;        // one line when the log was recorded under older rules: it plays, perhaps differently
};

// Reads a whole log. A last line without its line end was cut off while being written: it is
// dropped and the events before it play.
ParsedLog parseInputLog(std::istream& in);

// Hands the event to its callback, with the clock answering from its recorded readings.
void deliverEvent(const InputEvent& event);

// Calls the callbacks for an event arriving now and returns it as recorded, clock readings
// included.
InputEvent handleLiveEvent(InputEvent::Kind kind, int a, int b, int c = 0, int d = 0);

}  // namespace pelmora
