// The intro's pages as the window shows them, and the option that shows them there.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/intro_pages.h"

namespace pelmora {
namespace {

TEST(WindowPages, TheConsolesWordsTheControlsWithTheKeysAfterTheArrows)
{
    std::ostringstream objective;
    writeObjectivePage(objective);
    EXPECT_EQ(windowObjectivePage(), objective.str());

    std::ostringstream controls;
    writeControlsPage(controls);
    const std::string zoom = "  Up and Down - Zoom the camera in and out.\n";
    std::string expected = controls.str();
    expected.insert(expected.find(zoom) + zoom.size(),
                    "  A and D - Turn the putter left and right in small steps.\n"
                    "  Space - Hold to draw the putter back (longer is harder), release to swing.\n"
                    "  H or F1 - Show the controls again.  P - Pause.  M - Sound off and on.\n"
                    "  F11 or Alt+Enter - Full screen.  Escape - Leave the game.\n");
    EXPECT_EQ(windowControlsPage(), expected);
}

Options parsed(std::initializer_list<const char*> words)
{
    std::vector<char*> argv{const_cast<char*>("pelmora")};
    for (const char* word : words)
        argv.push_back(const_cast<char*>(word));
    return parseOptions(int(argv.size()), argv.data());
}

TEST(InWindowOption, EitherNameAndTheRefusalsNameTheOneGiven)
{
    EXPECT_TRUE(parsed({"--in-window"}).inWindow);
    EXPECT_TRUE(parsed({"--wait-at-end"}).inWindow);
    EXPECT_FALSE(parsed({}).inWindow);
    EXPECT_EQ(parsed({"--in-window", "--wait-at-end"}).error, "--in-window and --wait-at-end are one option, given twice");
    EXPECT_EQ(parsed({"--wait-at-end", "--record", "x.log"}).error,
              "--wait-at-end cannot be used with --record: the next game would write over the last one's file");
    EXPECT_EQ(parsed({"--demo", "--headless", "--in-window"}).error, "--in-window cannot be used with --headless");
}

}  // namespace
}  // namespace pelmora
