/*
 * Writes a best game as a short text and reads it back strictly. The reader checks the version
 * line, then moves one offset through the strokes and date lines, and lets bestGameOf judge the
 * two values, so a record from elsewhere passes the same checks. A failure at any step gives
 * nullopt.
 */
#include "app/best_game_record.h"

namespace pelmora {

namespace {

constexpr const char* fileHeader = "pelmora-best 1\n";   // the file's version line

// The length is checked first, so the loop never indexes past the end.
bool digits(const std::string& text, std::size_t from, std::size_t count)
{
    if (text.size() < from + count)
        return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool calendarDate(const std::string& date)
{
    // Length and digits are settled before the conversions below, so std::stoi sees plain digits
    // and cannot throw.
    if (date.size() != 10 || !digits(date, 0, 4) || date[4] != '-' || !digits(date, 5, 2) || date[7] != '-' ||
        !digits(date, 8, 2))
        return false;
    const int year = std::stoi(date.substr(0, 4));
    const int month = std::stoi(date.substr(5, 2));
    const int day = std::stoi(date.substr(8, 2));
    constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    // 2024-02-29 passes, as 29 <= 28 + 1; 1900-02-29 fails, 1900 being divisible by 100 but not by
    // 400.
    return day <= monthDays[month - 1] + (month == 2 && leapYear(year) ? 1 : 0);
}

// The value of the line at *at that starts with name, up to its line end, which must be
// there; *at then moves to the next line.
std::optional<std::string> field(const std::string& text, std::size_t* at, const std::string& name)
{
    if (text.compare(*at, name.size(), name) != 0)
        return std::nullopt;
    const std::size_t end = text.find('\n', *at + name.size());
    if (end == std::string::npos)
        return std::nullopt;
    std::string value = text.substr(*at + name.size(), end - *at - name.size());
    *at = end + 1;
    return value;
}

}  // namespace

std::optional<BestGame> bestGameOf(const std::string& strokes, const std::string& date)
{
    // "7" and "42" pass; "0", "07" and "100" do not. The size test comes first, so an empty text
    // never reaches strokes[0].
    const bool countOk = (strokes.size() == 1 || strokes.size() == 2) && digits(strokes, 0, strokes.size()) &&
                         strokes[0] != '0';
    if (!countOk || !calendarDate(date))
        return std::nullopt;
    return BestGame{std::stoi(strokes), date};
}

std::string bestGameFileText(const BestGame& best)
{
    return std::string(fileHeader) + "strokes " + std::to_string(best.strokes) + "\ndate " + best.date + "\n";
}

std::optional<BestGame> parseBestGameFile(const std::string& text)
{
    const std::string header = fileHeader;
    if (text.compare(0, header.size(), header) != 0)
        return std::nullopt;
    std::size_t at = header.size();
    const std::optional<std::string> strokes = field(text, &at, "strokes ");
    const std::optional<std::string> date = strokes ? field(text, &at, "date ") : std::nullopt;
    // Anything after the date's line end, even one more newline, refuses the text.
    if (!date || at != text.size())
        return std::nullopt;
    return bestGameOf(*strokes, *date);
}

}  // namespace pelmora
