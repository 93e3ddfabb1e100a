// A kept best game's fields, checked as the desktop's file and the page's storage check them.
#include "app/best_game_record.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(BestGameRecord, StrokesFromOneToNinetyNineOnADayOfTheCalendar)
{
    struct Case {
        const char* strokes;
        const char* date;
        bool kept;
    } cases[] = {
        {"1", "2026-12-21", true},   {"99", "2026-12-21", true},  {"0", "2026-12-21", false},
        {"100", "2026-12-21", false}, {"07", "2026-12-21", false}, {"-3", "2026-12-21", false},
        {"5 ", "2026-12-21", false},  {"", "2026-12-21", false},   {"5", "2024-02-29", true},
        {"5", "2000-02-29", true},    {"5", "1900-02-29", false},  {"5", "2026-02-29", false},
        {"5", "2026-04-31", false},   {"5", "2026-12-31", true},   {"5", "2026-00-10", false},
        {"5", "2026-12-00", false},   {"5", "0000-01-01", false},  {"5", "2026-1-01", false},
        {"5", "2026-12-21T", false},  {"5", "２026-12-21", false},
    };
    for (const Case& c : cases) {
        const std::optional<BestGame> best = bestGameOf(c.strokes, c.date);
        EXPECT_EQ(best.has_value(), c.kept) << c.strokes << " on " << c.date;
        if (best && c.kept) {
            EXPECT_EQ(best->strokes, std::stoi(c.strokes));
            EXPECT_EQ(best->date, c.date);
            EXPECT_EQ(parseBestGameFile(bestGameFileText(*best))->strokes, best->strokes);
        }
    }
}

}  // namespace
}  // namespace pelmora
