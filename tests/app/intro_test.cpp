// The intro pages on a real pseudo-terminal.
#include "app/program_entry.h"

#include <iostream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/pty_child.h"

namespace pelmora {
namespace {

TEST(ConsoleKeyWait, TheIntroOnATerminalClearsBetweenPagesAndLeavesItNormal)
{
    PtyChild child([] {
        installKeyWait({});
        showIntro();
        std::cout << (terminalIsNormal(0) ? "[normal]" : "[raw]") << std::flush;
    });
    ASSERT_TRUE(child.waitForRawMode());
    child.type("a");
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(child.waitForRawMode());
    child.type("b");
    const std::string out = child.finish();
    ASSERT_TRUE(child.reaped);
    // no key echoed: each prompt is followed straight by what comes next
    EXPECT_NE(out.find("Press any key to continue...\x1b[H\x1b[2J\x1b[3J----Controls"), std::string::npos) << out;
    EXPECT_NE(out.find("Press any key to start...GAME STARTED!\r\n[normal]"), std::string::npos) << out;
}

}  // namespace
}  // namespace pelmora
