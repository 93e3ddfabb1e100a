// app/best_game_record.h — what a kept best game is, checked the same way wherever it is kept:
// in the desktop's file and in the page's storage.
#pragma once

#include <optional>
#include <string>

namespace pelmora {

struct BestGame {
    int strokes = 0;   // 1 to 99
    std::string date;  // the day it was played, YYYY-MM-DD
};

// The best game of a record's two fields as written: strokes a whole number from 1 to 99
// without a leading zero, and a date YYYY-MM-DD that is a day of the calendar. nullopt for
// anything else.
std::optional<BestGame> bestGameOf(const std::string& strokes, const std::string& date);

// The best-game file's text: its version line, then the strokes and the date, a line each.
std::string bestGameFileText(const BestGame& best);

// The best game in such a text; nullopt unless the text is exactly that.
std::optional<BestGame> parseBestGameFile(const std::string& text);

}  // namespace pelmora
