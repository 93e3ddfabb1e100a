#include "platform/sound.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "recording.h"

namespace pelmora {
namespace {

using testing::findCue;
using testing::readRecording;
using testing::readWav;
using testing::Recording;
using testing::silentBetween;
using testing::WavFile;

constexpr int frameRate = 44100;   // the player's device rate

// The real player, with SDL's disk driver as the sound card. Each test runs in a fresh
// folder holding a copy of the build's cues, found there as a player's own would be: a
// package's build has no build-tree lookup.
class RealSound : public ::testing::Test {
protected:
    RealSound()
    {
        char pattern[] = "/tmp/pelmora-sound-XXXXXX";
        folder = mkdtemp(pattern);
        recordingPath = folder + "/recording.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recordingPath.c_str(), 1);
        for (const auto& file : std::filesystem::directory_iterator(PELMORA_BUILD_CUES))
            if (file.path().extension() == ".wav")
                std::filesystem::copy_file(file.path(), folder + "/" + file.path().filename().string());
        std::filesystem::current_path(folder);
    }

    ~RealSound() override
    {
        closeSound();
        std::filesystem::current_path(startFolder);
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("AUDIODEV");
        std::filesystem::remove_all(folder);
    }

    // Waits until the device has played `seconds` of sound, closes it and reads it back.
    Recording record(double seconds)
    {
        const auto bytes = std::uintmax_t(seconds * frameRate) * 4;
        for (int i = 0; i < waitSteps; ++i) {
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(recordingPath, error);
            if (!error && size >= bytes)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        closeSound();
        return readRecording(recordingPath);
    }

    // Waits until the device has played `part` (the start of a cue) and returns where it
    // begins in the recording, or -1.
    long waitUntilPlayed(const std::vector<std::int16_t>& part) const
    {
        for (int i = 0; i < waitSteps; ++i) {
            const long at = findCue(readRecording(recordingPath).left, part);
            if (at >= 0)
                return at;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

    // The device plays in real time, but a busy machine may keep its thread waiting: a
    // minute in steps of 50 ms, far more than any of these few seconds of sound takes.
    static constexpr int waitSteps = 1200;

    static WavFile cue(const char* name) { return readWav(std::string(PELMORA_BUILD_CUES) + "/" + name); }

    void writeFile(const char* name, const std::string& bytes) const
    {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }

    // A 44-byte WAV header for no samples, in the given format code.
    static std::string wavHeader(int format)
    {
        std::string h = "RIFF";
        const auto put = [&h](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                h += char((value >> (8 * i)) & 0xFF);
        };
        put(36, 4);
        h += "WAVEfmt ";
        put(16, 4);
        put(std::uint32_t(format), 2);
        put(1, 2);
        put(44100, 4);
        put(88200, 4);
        put(2, 2);
        put(16, 2);
        h += "data";
        put(0, 4);
        return h;
    }

    const std::filesystem::path startFolder = std::filesystem::current_path();
    std::string folder;
    std::string recordingPath;
};

TEST_F(RealSound, ACueSoundsWhollyAndAlone)
{
    const WavFile click = cue("putthit.wav");
    ASSERT_EQ(click.problem, "");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    playSoundAsync("putthit.wav");
    const Recording recorded = record(0.8);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");   // the disk driver's notice too

    ASSERT_EQ(recorded.problem, "");
    const long at = findCue(recorded.left, click.samples);
    ASSERT_GE(at, 0) << "the click is not in the " << recorded.left.size() << " recorded frames";
    EXPECT_TRUE(silentBetween(recorded.left, 0, at));
    EXPECT_TRUE(silentBetween(recorded.left, at + long(click.samples.size()), long(recorded.left.size())));
}

TEST_F(RealSound, TheGameKeepsItsSignalsWhileTheDeviceIsOpen)
{
    playSoundAsync("putthit.wav");
    for (int i = 0; i < waitSteps && !std::filesystem::exists(recordingPath); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(recordingPath)) << "the device did not open";
    for (const int sig : {SIGINT, SIGTERM}) {
        struct sigaction action = {};
        sigaction(sig, nullptr, &action);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << sig;   // Ctrl-C and kill still end the game
    }
}

TEST_F(RealSound, OverlappingCuesMix)
{
    const WavFile crank = cue("crank.wav");
    const WavFile click = cue("putthit.wav");
    // The click is asked for once the crank's first 0.3 s have been played: they place the
    // crank in the recording, and the click starts after them.
    const std::vector<std::int16_t> opening(crank.samples.begin(), crank.samples.begin() + frameRate * 3 / 10);
    playSoundAsync("crank.wav");
    const long started = waitUntilPlayed(opening);
    ASSERT_GE(started, 0) << "the crank did not start";
    playSoundAsync("putthit.wav");
    const Recording recorded = record(double(started + long(crank.samples.size())) / frameRate + 0.5);
    ASSERT_EQ(recorded.problem, "");

    const long crankAt = findCue(recorded.left, opening);
    ASSERT_GE(crankAt, 0);
    ASSERT_LE(crankAt + long(crank.samples.size()), long(recorded.left.size()));

    // Take the whole crank away: what is left is the click, whole, and silence.
    std::vector<std::int16_t> rest = recorded.left;
    for (std::size_t i = 0; i < crank.samples.size(); ++i)
        rest[crankAt + i] = std::int16_t(rest[crankAt + i] - crank.samples[i]);
    const long clickAt = findCue(rest, click.samples, 0, 4);
    ASSERT_GE(clickAt, 0) << "the click did not sound over the crank";
    EXPECT_GT(clickAt, crankAt + frameRate / 4);
    EXPECT_LT(clickAt + long(click.samples.size()), crankAt + long(crank.samples.size()));
    EXPECT_TRUE(silentBetween(rest, 0, clickAt, 4));
    EXPECT_TRUE(silentBetween(rest, clickAt + long(click.samples.size()), long(rest.size()), 4))
        << "the crank did not go on to its end under the click";
}

TEST_F(RealSound, CuesThatCannotPlayStaySilentAndThePlayerGoesOn)
{
    writeFile("noise.wav", std::string("\x13\x99\xfe\x00\x42 not a sound at all \x7f\x80", 27));
    writeFile("empty.wav", "");
    writeFile("badformat.wav", wavHeader(99));           // a sample format no one knows
    writeFile("wall.wav", "RIFF....WAVE but broken");   // in place of the good one
    std::filesystem::create_directory(folder + "/folder.wav");
    const WavFile chime = cue("beep3.wav");

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    for (const char* name : {"nosuch.wav", "noise.wav", "empty.wav", "badformat.wav", "wall.wav", "folder.wav"})
        playSoundAsync(name);
    playSoundAsync("beep3.wav");
    const Recording recorded = record(1.0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    ASSERT_EQ(recorded.problem, "");
    const long at = findCue(recorded.left, chime.samples);
    ASSERT_GE(at, 0) << "the player stopped after the bad cues";
    EXPECT_TRUE(silentBetween(recorded.left, 0, at));
    EXPECT_TRUE(silentBetween(recorded.left, at + long(chime.samples.size()), long(recorded.left.size())));
}

TEST_F(RealSound, WithoutAnAudioDeviceTheGameStaysSilent)
{
    struct Case { const char* driver; const char* device; const char* what; } cases[] = {
        {"alsa", "pelmora-no-such-device", "ALSA finds no such device"},
        {"no-such-driver", "", "no audio driver at all"},
    };
    for (const auto& c : cases) {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("AUDIODEV", c.device, 1);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        playSoundAsync("putthit.wav");
        playSoundAsync("wall.wav");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        closeSound();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.what;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.what;
    }
}

}  // namespace
}  // namespace pelmora
