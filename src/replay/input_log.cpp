/*
 * Turns input events into log lines and back, and runs them through the game's callbacks under a
 * replaceable clock. handleLiveEvent notes each clock reading a callback takes, and InputRecorder
 * writes such an event out through inputLogLine. On the way back parseInputLog rebuilds the events
 * and deliverEvent answers the clock from the noted readings, so a callback is given the same
 * times. Writer and parser share argumentCount, but the event words stand both in kindName and in
 * parseEventLine, so a new kind has to be added to each.
 */
#include "replay/input_log.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "controls/camera.h"
#include "controls/putter.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/visible_text.h"

namespace pelmora {

namespace {

// Bounds that keep a hand-made or damaged log from driving the game somewhere absurd.
constexpr std::uint64_t longestGameSteps = 100000000;   // about four days of play at 260 steps/s
constexpr long largestCoordinate = 1000000;             // pixels, far beyond any screen
// Also the size of the array in which parseEventLine gathers the readings.
constexpr std::size_t mostClockReads = 16;
// The longest line the game writes has 253 characters (a 20-digit step, a button's four
// numbers of 11 characters and 16 clock readings of 10); a longer one is not read on.
constexpr std::size_t longestLine = 1024;
constexpr const char* olderHeader = "pelmora-input 1";   // recorded with the C library's trigonometry

// The words have to match those parseEventLine compares with, or a written log would not read
// back.
const char* kindName(InputEvent::Kind kind)
{
    switch (kind) {
    case InputEvent::Kind::button: return "button";
    case InputEvent::Kind::motion: return "motion";
    case InputEvent::Kind::key: return "key";
    }
    return "";
}

// How many of args a log line carries; the writer leaves the rest out and the parser leaves them
// at 0.
int argumentCount(InputEvent::Kind kind)
{
    switch (kind) {
    case InputEvent::Kind::button: return 4;
    case InputEvent::Kind::motion: return 2;
    case InputEvent::Kind::key: return 3;
    }
    return 0;
}

// Digits only, because strtoull by itself would also take leading blanks and a sign. Twenty digits
// is the length of the largest 64-bit number; a 20-digit token above it is caught by errno.
bool parseUnsigned(const std::string& token, unsigned long long limit, unsigned long long* value)
{
    if (token.empty() || token.size() > 20 || token.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // strtoull sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    *value = std::strtoull(token.c_str(), nullptr, 10);
    return errno == 0 && *value <= limit;
}

// One leading minus is allowed and a plus is not; a lone "-" has no digits after it and is
// refused. *value is written only on success.
bool parseSigned(const std::string& token, long limit, int* value)
{
    const std::size_t digits = token.size() > 0 && token[0] == '-' ? 1 : 0;
    if (token.size() == digits || token.size() > 12 ||
        token.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    // No errno check is needed: a number too large for long comes back clamped to its end, which
    // lies outside the limit anyway.
    const long parsed = std::strtol(token.c_str(), nullptr, 10);
    if (parsed < -limit || parsed > limit)
        return false;
    *value = int(parsed);
    return true;
}

// One event line: "<step> <kind> <arguments...> | <clock readings...>".
std::string parseEventLine(const std::string& line, InputEvent* event)
{
    // Bytes above 127 are refused whether char is signed or not: they are either negative, so
    // below the space, or above '~'.
    for (const char c : line)
        if ((c < ' ' && c != '\t') || c > '~')
            return "the character '" + visibleText(std::string(1, c)) + "' has no place in a log";
    std::istringstream words(line);
    const std::vector<std::string> tokens{std::istream_iterator<std::string>(words),
                                          std::istream_iterator<std::string>()};
    if (tokens.size() < 2)
        return "expected a step and an event";

    unsigned long long step;
    if (!parseUnsigned(tokens[0], longestGameSteps, &step))
        return "step '" + visibleText(tokens[0]) + "' is not a whole number from 0 to 100000000";
    event->step = step;

    if (tokens[1] == "button")
        event->kind = InputEvent::Kind::button;
    else if (tokens[1] == "motion")
        event->kind = InputEvent::Kind::motion;
    else if (tokens[1] == "key")
        event->kind = InputEvent::Kind::key;
    else
        return "unknown event '" + visibleText(tokens[1]) + "'";

    const std::size_t count = std::size_t(argumentCount(event->kind));
    // In "120 motion 400 300 | 5012" count is 2, so the bar must be tokens[4] and the readings
    // start at tokens[5]. The size is tested first, so the bar's index is in range. A line may end
    // at the bar, with no readings.
    if (tokens.size() < 2 + count + 1 || tokens[2 + count] != "|")
        return std::string("a ") + tokens[1] + " event takes " + std::to_string(count) +
               " numbers, then '|' and the clock readings";
    for (std::size_t i = 0; i < count; ++i)
        if (!parseSigned(tokens[2 + i], largestCoordinate, &event->args[i]))
            return "'" + visibleText(tokens[2 + i]) + "' is not a whole number from -1000000 to 1000000";

    std::uint32_t readings[mostClockReads];
    std::size_t readingCount = 0;
    for (std::size_t i = 3 + count; i < tokens.size(); ++i) {
        unsigned long long reading;
        if (!parseUnsigned(tokens[i], 0xFFFFFFFFull, &reading))
            return "clock reading '" + visibleText(tokens[i]) + "' is not a 32-bit millisecond count";
        // Tested before storing, so a 17th reading never reaches the array.
        if (readingCount == mostClockReads)
            return "more than 16 clock readings";
        readings[readingCount++] = std::uint32_t(reading);
    }
    event->clockReads.assign(readings, readings + readingCount);   // one block, of the size kept
    return {};
}

// How reading one line went: a whole line, the last line without its line end (cut off
// while being written), the end of the input, a line too long, or the file failing.
enum class LineRead { line, cut, end, tooLong, failed };

// Reads one line into *line, without its line end; a CR before the line end is dropped too,
// so a log whose line ends were turned into CRLF on its way reads as it was written.
LineRead readLine(std::istream& in, std::string* line)
{
    char buffer[longestLine + 1];   // the line and the terminating NUL getline writes
    in.getline(buffer, sizeof buffer);
    const auto got = std::size_t(in.gcount());
    if (in.bad())
        return LineRead::failed;
    // The end of the input is tested before fail(), because reading nothing at the end sets both
    // flags and would otherwise pass for a line too long.
    if (in.eof()) {
        line->assign(buffer, got);
        return got > 0 ? LineRead::cut : LineRead::end;
    }
    if (in.fail())
        return LineRead::tooLong;
    // gcount includes the newline that getline took but did not store, so an empty line has got 1
    // and length 0.
    line->assign(buffer, got - 1);
    if (!line->empty() && line->back() == '\r')
        line->pop_back();
    return LineRead::line;
}

std::string lineProblem(LineRead read)
{
    return read == LineRead::tooLong ? "longer than " + std::to_string(longestLine) +
                                           " characters, more than any line the game writes"
                                     : std::string("the file cannot be read");
}

// Live and replayed events both pass through here, so each kind reaches its callback with the same
// arguments either way.
void callHandler(GameState& game, const InputEvent& event)
{
    const int* a = event.args;
    switch (event.kind) {
    case InputEvent::Kind::button: mouseButton(game, a[0], a[1], a[2], a[3]); break;
    case InputEvent::Kind::motion: mouseMotion(game, a[0], a[1]); break;
    case InputEvent::Kind::key: specialKey(game, a[0]); break;   // the pointer's place is kept, unused
    }
}

}  // namespace

std::string inputLogLine(const InputEvent& event)
{
    std::string line = std::to_string(event.step) + " " + kindName(event.kind);
    for (int i = 0; i < argumentCount(event.kind); ++i)
        line += " " + std::to_string(event.args[i]);
    line += " |";
    for (const std::uint32_t reading : event.clockReads)
        line += " " + std::to_string(reading);
    return line + "\n";
}

bool InputRecorder::open(const std::string& path)
{
    // Mode "w" empties a file that already exists.
    std::FILE* const opened = std::fopen(path.c_str(), "w");
    return opened && start(opened, path);
}

// The recorder owns the file from here on: flush closes it on a failure, the destructor otherwise.
bool InputRecorder::start(std::FILE* opened, const std::string& path)
{
    file = opened;
    name = path;
    if (!file)
        return false;
    std::fprintf(file, "%s\n", inputLogHeader);
    return flush();
}

void InputRecorder::keepInMemory()
{
    keeping = true;
    kept = std::string(inputLogHeader) + "\n";
}

// Memory and file are independent: the text goes on growing after the file has failed, and with
// neither in use the event is dropped.
void InputRecorder::write(const InputEvent& event)
{
    const std::string line = inputLogLine(event);
    if (keeping)
        kept += line;
    if (!file)
        return;
    std::fputs(line.c_str(), file);
    flush();
}

bool InputRecorder::flush()
{
    if (std::fflush(file) == 0 && !std::ferror(file))
        return true;
    // Saved before fclose, which may overwrite it.
    const int reason = errno;
    std::fclose(file);
    // A null file makes later writes skip it and keeps the destructor from closing it twice, so
    // the loss is told once.
    file = nullptr;
    lose(reason);
    return false;
}

void InputRecorder::lose(int reason) const
{
    std::cerr << "pelmora: " << visibleName(name) << ": cannot write the recording: " << std::strerror(reason)
              << "\n";
    noteLostOutput();
}

// Closing can still report a failed write, so its result is checked too.
InputRecorder::~InputRecorder()
{
    if (file && std::fclose(file) != 0)
        lose(errno);
}

// Returns either the events or an error, not both; an older header sets only the warning and
// reading goes on. An empty input is an error, while a log with just its version line is good and
// has no events.
ParsedLog parseInputLog(std::istream& in)
{
    ParsedLog log;
    std::string line;
    const LineRead first = readLine(in, &line);
    if (first == LineRead::failed || first == LineRead::tooLong) {
        log.error = "line 1: " + lineProblem(first);
        return log;
    }
    if (first != LineRead::end && line == olderHeader)
        log.warning = "recorded by an older version of the game, whose sines and cosines could differ in the last "
                      "bit from machine to machine: it may play differently";
    else if (first == LineRead::end || line != inputLogHeader) {
        // rfind with position 0 tests for a prefix; 14 is the length of "pelmora-input ", so what
        // follows is the version.
        if (line.rfind("pelmora-input ", 0) == 0)
            log.error = "line 1: version '" + visibleText(line.substr(14)) + "' is not supported (expected " +
                        std::string(inputLogHeader).substr(14) + ")";
        else
            log.error = "line 1: not a Pelmora input log (expected '" + std::string(inputLogHeader) + "')";
        return log;
    }
    if (first == LineRead::cut)
        return log;   // only the version line, cut before its line end
    // Counts lines as an editor does, the version line being 1.
    for (std::size_t number = 2;; ++number) {
        const LineRead read = readLine(in, &line);
        if (read == LineRead::end || read == LineRead::cut)
            return log;
        InputEvent event;
        const std::string problem = read == LineRead::line ? parseEventLine(line, &event) : lineProblem(read);
        // Equal steps are allowed, since several events can arrive between two steps. ReplayCursor
        // looks only at the next event, so an earlier step after a later one would be delivered
        // late.
        if (problem.empty() && !log.events.empty() && event.step < log.events.back().step)
            log.error = "line " + std::to_string(number) + ": step " + std::to_string(event.step) +
                        " comes before the previous event's";
        else if (!problem.empty())
            log.error = "line " + std::to_string(number) + ": " + problem;
        if (!log.error.empty()) {
            // One bad line discards the whole log, so that half a game is not played as if it were
            // complete.
            log.events.clear();
            return log;
        }
        log.events.push_back(std::move(event));
    }
}

ParsedLog readInputLogFile(const std::string& path)
{
    ParsedLog log;
    struct stat status;
    // The kind of file is looked at before opening. stat follows symbolic links, so a link is
    // judged by what it points to.
    if (stat(path.c_str(), &status) != 0) {
        log.error = std::string("cannot open the file: ") + std::strerror(errno);
        return log;
    }
    if (S_ISDIR(status.st_mode)) {
        log.error = "is a folder, not a log";
        return log;
    }
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) {
        log.error = "is a device or another special file, not a log";
        return log;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.error = std::string("cannot open the file: ") + std::strerror(errno);
        return log;
    }
    return parseInputLog(in);
}

void deliverEvent(GameState& game, const InputEvent& event)
{
    std::size_t next = 0;
    // The clock refers to this call's locals, so the previous one has to be back before the
    // function returns. With readings 5000 and 5016, a third read gives 5016 again; with none
    // recorded each read gives 0.
    const auto previous = installClock([&event, &next] {
        if (event.clockReads.empty())
            return std::uint32_t(0);
        const std::uint32_t reading = event.clockReads[next];
        if (next + 1 < event.clockReads.size())
            ++next;   // past the last reading the clock stands still
        return reading;
    });
    callHandler(game, event);
    installClock(previous);
}

InputEvent handleLiveEvent(GameState& game, InputEvent::Kind kind, int a, int b, int c, int d)
{
    // The step is taken before the callback runs, and it is the count deliverDue later compares
    // with game.steps.
    InputEvent event(kind, game.steps, a, b, c, d);
    // Taken out first so that the recording clock can ask it in turn; with none installed the real
    // time is used.
    auto previous = installClock(nullptr);
    installClock([&event, &previous] {
        const std::uint32_t reading = previous ? previous() : realTimeMs();
        event.clockReads.push_back(reading);
        return reading;
    });
    callHandler(game, event);
    installClock(std::move(previous));
    return event;
}

}  // namespace pelmora
