#include "platform/cue_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "recording.h"

namespace pelmora {
namespace {

TEST(CueFiles, TheGeneratedCuesAre16BitMonoPcm)
{
    // Lengths: a few tenths of a second, the crank as long as the windmill's hold
    // (500 steps at 13 per 50 ms), the endings within the 4 s pause that follows them.
    struct Case { const char* name; double shortest, longest; } cases[] = {
        {"putthit.wav", 0.1, 0.4},
        {"wall.wav", 0.1, 0.4},
        {"beep3.wav", 0.2, 0.6},
        {"water.wav", 0.3, 0.9},
        {"crank.wav", 1.8, 2.0},
        {"bad.wav", 1.5, 3.8},
        {"levcomp.wav", 1.5, 3.8},
    };
    for (const auto& c : cases) {
        const testing::WavFile wav = testing::readWav(std::string(PELMORA_BUILD_CUES) + "/" + c.name);
        ASSERT_EQ(wav.problem, "") << c.name;
        EXPECT_EQ(wav.format, 1) << c.name;
        EXPECT_EQ(wav.channels, 1) << c.name;
        EXPECT_EQ(wav.sampleRate, 44100) << c.name;
        EXPECT_EQ(wav.byteRate, 88200) << c.name;
        EXPECT_EQ(wav.blockAlign, 2) << c.name;
        EXPECT_EQ(wav.bitsPerSample, 16) << c.name;
        const double seconds = double(wav.samples.size()) / 44100;
        EXPECT_GE(seconds, c.shortest) << c.name;
        EXPECT_LE(seconds, c.longest) << c.name;

        int peak = 0;
        for (const std::int16_t s : wav.samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 32767 / 5) << c.name << " is too quiet";
        EXPECT_LE(peak, 32767 / 2) << c.name << " leaves no room to mix with another";
        EXPECT_LE(std::abs(wav.samples.back()), 8) << c.name << " ends in a click";
    }
}

// A developer's build finds its own cues in the build tree; a package's build (the lookup
// configured off) never does, whatever else the machine has installed.
TEST(CueFiles, TheWorkingFolderComesFirstThenTheGamesData)
{
    const std::filesystem::path startFolder = std::filesystem::current_path();
    char pattern[] = "/tmp/pelmora-cues-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    std::filesystem::current_path(folder);

    const std::string buildTreeCue = std::string(PELMORA_BUILD_CUES) + "/putthit.wav";
    if (PELMORA_BUILD_TREE_CUES)
        EXPECT_EQ(findCueFile("putthit.wav"), buildTreeCue);
    else
        EXPECT_NE(findCueFile("putthit.wav"), buildTreeCue);
    std::ofstream("putthit.wav") << "the player's own";
    EXPECT_EQ(findCueFile("putthit.wav"), "putthit.wav");
    EXPECT_EQ(findCueFile("nosuch.wav"), "");

    std::filesystem::current_path(startFolder);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pelmora
