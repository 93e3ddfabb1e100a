// The graphics tests' entry: one offscreen context for the whole program, made before any test.
#include <gtest/gtest.h>

#include "offscreen_gl.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests) && !pelmora::makeOffscreenContext())
        return 1;
    return RUN_ALL_TESTS();
}
