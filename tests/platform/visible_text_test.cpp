#include "platform/visible_text.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(VisibleText, ALogsTextIsShownAsAscii)
{
    struct Case { std::string text, shown; } cases[] = {
        {"0 motion 1 2 |", "0 motion 1 2 |"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},   // clear screen, set title
        {"a\rb\nc\td", "a\\rb\\nc\\td"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"back\\slash", "back\\\\slash"},                // a real backslash cannot pose as an escape
        {"\xef\xbb\xbf" "pelmora", "\\xef\\xbb\\xbfpelmora"},   // a byte-order mark
        {"\xe2\x80\xae" "gol.exe", "\\xe2\\x80\\xaegol.exe"},  // right-to-left override
    };
    for (const auto& c : cases)
        EXPECT_EQ(visibleText(c.text), c.shown);
}

TEST(VisibleText, AFilesNameKeepsItsLettersButNoControl)
{
    struct Case { std::string text, shown; } cases[] = {
        {"game.log", "game.log"},
        {"\x1b[2Jgame.log", "\\x1b[2Jgame.log"},
        {"\x7f", "\\x7f"},
        {"partie-\xc3\xa9t\xc3\xa9.log", "partie-\xc3\xa9t\xc3\xa9.log"},   // UTF-8 letters stay
        {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},              // the C1 control CSI, as UTF-8
        {"\x9b" "31m", "\\x9b31m"},                      // and as a bare byte
        {"\xc3(", "\\xc3("},                             // a letter cut short
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},              // an overlong slash
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},              // a lone surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(visibleName(c.text), c.shown);
}

TEST(VisibleText, ALongTextIsCut)
{
    EXPECT_EQ(visibleText(std::string(100, 'a'), 10), "aaaaaaaaaa...");
    EXPECT_EQ(visibleText(std::string(10, 'a'), 10), "aaaaaaaaaa");
    EXPECT_EQ(visibleName(std::string(300, 'a')), std::string(256, 'a') + "...");
}

}  // namespace
}  // namespace pelmora
