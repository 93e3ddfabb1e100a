// M and its kept choice, on the real file system in a fresh folder, heard through the sound seam.
#include "app/sound_setting.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/sound.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

class SoundSetting : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = installSoundPlayer([this](const char* name) { heard.emplace_back(name); });
        muteCues(false);
    }
    void TearDown() override
    {
        muteCues(false);
        installSoundPlayer(previous);
        fs::remove_all(folder);
    }
    static std::string contentOf(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder = fs::temp_directory_path() / ("pelmora-settings-" + std::to_string(::getpid()));
    fs::path path = folder / "pelmora" / "settings";
    std::vector<std::string> heard;
    std::ostringstream complaints;
    std::function<void(const char*)> previous;
};

TEST_F(SoundSetting, MSilencesEveryCueAndAgainBringsThemBackKeepingTheChoiceEachTime)
{
    toggleMute(path, complaints);
    playSoundAsync("putthit.wav");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(contentOf(path), "pelmora-settings 1\ncues off\n");
    toggleMute(path, complaints);
    playSoundAsync("wall.wav");
    EXPECT_EQ(heard, std::vector<std::string>{"wall.wav"});
    EXPECT_EQ(contentOf(path), "pelmora-settings 1\ncues on\n");
    EXPECT_EQ(complaints.str(), "");
}

TEST_F(SoundSetting, TheNextStartKeepsTheChoiceAndAFileOfNoUseChangesNothing)
{
    applyKeptSoundSetting(path, complaints);   // no file yet: the cues play
    EXPECT_FALSE(cuesMuted());
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "pelmora-settings 1\ncues off\n";
    applyKeptSoundSetting(path, complaints);
    EXPECT_TRUE(cuesMuted());
    EXPECT_EQ(complaints.str(), "");

    muteCues(false);
    std::ofstream(path) << "cues off, please\n";
    applyKeptSoundSetting(path, complaints);
    EXPECT_FALSE(cuesMuted());
    EXPECT_EQ(complaints.str(), "pelmora: " + path.string() + ": not a settings file; it is left as it is\n");
    EXPECT_EQ(contentOf(path), "cues off, please\n");
}

TEST_F(SoundSetting, AChoiceThatCannotBeKeptStillHoldsAndIsToldOnce)
{
    fs::create_directories(folder);
    std::ofstream(folder / "pelmora") << "a file where the folder would be\n";
    toggleMute(path, complaints);
    EXPECT_TRUE(cuesMuted());
    const std::string told = complaints.str();
    EXPECT_NE(told.find("cannot keep the sound setting"), std::string::npos) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

TEST(SettingsPath, FollowsXdgConfigHomeThenHome)
{
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = config ? config : "";
    ::setenv("XDG_CONFIG_HOME", "/somewhere", 1);
    EXPECT_EQ(settingsPath(), "/somewhere/pelmora/settings");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);   // ignored, as the basedir rules say
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(settingsPath(), "/home/player/.config/pelmora/settings");
    ::unsetenv("HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsPath(), "");
    if (config)
        ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    if (!home.empty())
        ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace pelmora
