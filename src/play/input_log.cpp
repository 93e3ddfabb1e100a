/*
 * Records player input as text lines and plays it back so that the handlers see the same arguments
 * and clock readings. A live event is handled under a clock that notes what it returns; the
 * recorder writes the event, the parser reads it back, and delivery runs the same handler under a
 * clock that repeats the noted readings. The clock is swapped for the length of one handler call
 * and then put back, so these calls rely on the handler returning normally.
 */
#include "play/input_log.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <istream>
#include <sstream>

#include "controls/camera.h"
#include "controls/putter.h"
#include "platform/clock.h"
#include "simulation/frame_driver.h"

namespace pelmora {

namespace {

// Bounds that keep a hand-made or damaged log from driving the game somewhere absurd.
constexpr std::uint64_t longestGameSteps = 100000000;   // about four days of play at 260 steps/s
constexpr long largestCoordinate = 1000000;             // pixels, far beyond any screen
constexpr std::size_t mostClockReads = 16;
constexpr const char* olderHeader = "pelmora-input 1";   // recorded with the C library's trigonometry

// These words are the ones parseEventLine compares against; a changed word must change in both
// places, and logs already recorded would no longer be read.
const char* kindName(InputEvent::Kind kind)
{
    switch (kind) {
    case InputEvent::Kind::button: return "button";
    case InputEvent::Kind::motion: return "motion";
    case InputEvent::Kind::key: return "key";
    }
    return "";
}

// The writer and the parser both take their number count from here, and callHandler uses just as
// many of args, so the three must agree.
int argumentCount(InputEvent::Kind kind)
{
    switch (kind) {
    case InputEvent::Kind::button: return 4;
    case InputEvent::Kind::motion: return 2;
    case InputEvent::Kind::key: return 3;
    }
    return 0;
}

bool parseUnsigned(const std::string& token, unsigned long long limit, unsigned long long* value)
{
    if (token.empty() || token.size() > 20 || token.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // strtoull sets errno on overflow but doesn't clear it on success. Twenty digits can still
    // exceed 64 bits, so the length test alone is not enough.
    errno = 0;
    *value = std::strtoull(token.c_str(), nullptr, 10);
    return errno == 0 && *value <= limit;
}

bool parseSigned(const std::string& token, long limit, int* value)
{
    // The index where the digits start, so a lone "-" has size equal to it and is refused.
    const std::size_t digits = token.size() > 0 && token[0] == '-' ? 1 : 0;
    if (token.size() == digits || token.size() > 12 ||
        token.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    const long parsed = std::strtol(token.c_str(), nullptr, 10);
    if (parsed < -limit || parsed > limit)
        return false;
    *value = int(parsed);
    return true;
}

// One event line: "<step> <kind> <arguments...> | <clock readings...>".
std::string parseEventLine(const std::string& line, InputEvent* event)
{
    std::istringstream words(line);
    const std::vector<std::string> tokens{std::istream_iterator<std::string>(words),
                                          std::istream_iterator<std::string>()};
    if (tokens.size() < 2)
        return "expected a step and an event";

    unsigned long long step;
    if (!parseUnsigned(tokens[0], longestGameSteps, &step))
        return "step '" + tokens[0] + "' is not a whole number from 0 to 100000000";
    event->step = step;

    if (tokens[1] == "button")
        event->kind = InputEvent::Kind::button;
    else if (tokens[1] == "motion")
        event->kind = InputEvent::Kind::motion;
    else if (tokens[1] == "key")
        event->kind = InputEvent::Kind::key;
    else
        return "unknown event '" + tokens[1] + "'";

    // In "120 key 100 400 300 | 5000" count is 3, so the bar must be token 5 and the readings
    // start at token 6. No readings after the bar is valid.
    const std::size_t count = std::size_t(argumentCount(event->kind));
    if (tokens.size() < 2 + count + 1 || tokens[2 + count] != "|")
        return std::string("a ") + tokens[1] + " event takes " + std::to_string(count) +
               " numbers, then '|' and the clock readings";
    for (std::size_t i = 0; i < count; ++i)
        if (!parseSigned(tokens[2 + i], largestCoordinate, &event->args[i]))
            return "'" + tokens[2 + i] + "' is not a whole number from -1000000 to 1000000";

    event->clockReads.clear();
    for (std::size_t i = 3 + count; i < tokens.size(); ++i) {
        unsigned long long reading;
        if (!parseUnsigned(tokens[i], 0xFFFFFFFFull, &reading))
            return "clock reading '" + tokens[i] + "' is not a 32-bit millisecond count";
        if (event->clockReads.size() == mostClockReads)
            return "more than 16 clock readings";
        event->clockReads.push_back(std::uint32_t(reading));
    }
    return {};
}

void callHandler(const InputEvent& event)
{
    const int* a = event.args;
    switch (event.kind) {
    case InputEvent::Kind::button: mouseButton(a[0], a[1], a[2], a[3]); break;
    case InputEvent::Kind::motion: mouseMotion(a[0], a[1]); break;
    case InputEvent::Kind::key: specialKey(a[0], a[1], a[2]); break;
    }
}

}  // namespace

bool InputRecorder::open(const std::string& path)
{
    file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    std::fprintf(file, "%s\n", inputLogHeader);
    // Flushed here and after each event, so a game that ends abruptly still leaves the lines
    // written so far.
    std::fflush(file);
    return true;
}

void InputRecorder::write(const InputEvent& event)
{
    if (!file)
        return;
    std::fprintf(file, "%llu %s", static_cast<unsigned long long>(event.step), kindName(event.kind));
    for (int i = 0; i < argumentCount(event.kind); ++i)
        std::fprintf(file, " %d", event.args[i]);
    std::fprintf(file, " |");
    for (const std::uint32_t reading : event.clockReads)
        std::fprintf(file, " %u", reading);
    std::fprintf(file, "\n");
    std::fflush(file);
}

InputRecorder::~InputRecorder()
{
    if (file)
        std::fclose(file);
}

ParsedLog parseInputLog(std::istream& in)
{
    ParsedLog log;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only lines closed by a line end are collected. A recording cut in the middle of its last
    // line thus loses that one event instead of being refused, since half a number could pass for
    // a whole one.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    const bool lastLineCut = start < text.size();
    if (lastLineCut && lines.empty() && (text == inputLogHeader || text == olderHeader))
        lines.push_back(text);   // only the version line, cut before its line end

    // An older log gets only a warning and its events are still parsed; an unknown version is an
    // error.
    if (!lines.empty() && lines[0] == olderHeader)
        log.warning = "recorded by an older version of the game, whose sines and cosines could differ in the last "
                      "bit from machine to machine: it may play differently";
    else if (lines.empty() || lines[0] != inputLogHeader) {
        // With no line end anywhere, the whole text stands in for the first line, so an
        // unsupported version is still named in the message.
        const std::string first = lines.empty() ? text : lines[0];
        if (first.rfind("pelmora-input ", 0) == 0)
            log.error = "line 1: version '" + first.substr(14) + "' is not supported (expected " +
                        std::string(inputLogHeader).substr(14) + ")";
        else
            log.error = "line 1: not a Pelmora input log (expected '" + std::string(inputLogHeader) + "')";
        return log;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        InputEvent event;
        const std::string problem = parseEventLine(lines[i], &event);
        // Equal steps are allowed, as several events can fall on one step; only a step back is
        // refused.
        if (problem.empty() && !log.events.empty() && event.step < log.events.back().step)
            log.error = "line " + std::to_string(i + 1) + ": step " + std::to_string(event.step) +
                        " comes before the previous event's";
        else if (!problem.empty())
            log.error = "line " + std::to_string(i + 1) + ": " + problem;
        if (!log.error.empty()) {
            // A bad line discards the events before it too, so a log with an error never carries
            // part of a game.
            log.events.clear();
            return log;
        }
        log.events.push_back(event);
    }
    return log;
}

void deliverEvent(const InputEvent& event)
{
    std::size_t next = 0;
    // Readings 5000 and 5003 answer the first call with 5000 and later ones with 5003. The lambda
    // refers to locals of this call, so the previous clock must be back before it returns.
    const auto previous = installClock([&event, &next] {
        // An event recorded without readings gives 0, which also keeps the index below off an
        // empty vector.
        if (event.clockReads.empty())
            return std::uint32_t(0);
        const std::uint32_t reading = event.clockReads[next];
        if (next + 1 < event.clockReads.size())
            ++next;   // past the last reading the clock stands still
        return reading;
    });
    callHandler(event);
    installClock(previous);
}

InputEvent handleLiveEvent(InputEvent::Kind kind, int a, int b, int c, int d)
{
    // Stamped with the step before the handler runs, the step at which delivery has to repeat it.
    InputEvent event(kind, gameSteps, a, b, c, d);
    // The clock in place is taken out first so that the recording clock can pass calls on to it;
    // an empty one means the real time.
    auto previous = installClock(nullptr);
    installClock([&event, &previous] {
        const std::uint32_t reading = previous ? previous() : realTimeMs();
        event.clockReads.push_back(reading);
        return reading;
    });
    callHandler(event);
    // Put back before the event is returned, because the recording clock still refers to event and
    // previous.
    installClock(std::move(previous));
    return event;
}

}  // namespace pelmora
