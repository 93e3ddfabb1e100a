/*
 * Keeps the mute choice in a small text file: one function finds its path from the environment,
 * one applies it at start, one flips it and writes it back. An empty path means there is no place
 * to keep it, and both users of the path check for that. Failures go to the complaints stream and
 * the game goes on.
 */
#include "app/sound_setting.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>

#include "platform/safe_file.h"
#include "platform/sound.h"

namespace pelmora {

namespace {

constexpr const char* settingsHeader = "pelmora-settings 1\n";   // the file's version line
constexpr const char* cuesOn = "cues on\n";
constexpr const char* cuesOff = "cues off\n";
constexpr std::size_t settingsLimit = 4096;   // far more than the file ever holds

}  // namespace

std::string settingsPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/')   // a relative one is to be ignored, as the basedir rules say
        return std::string(config) + "/pelmora/settings";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.config/pelmora/settings";
    return {};
}

void applyKeptSoundSetting(const std::string& path, std::ostream& complaints)
{
    std::error_code error;
    // With an error code exists does not throw; a path that cannot be examined gives false and
    // counts as no choice made.
    if (path.empty() || !std::filesystem::exists(path, error))
        return;   // nothing chosen yet
    std::string why;
    const std::optional<std::string> text = readSmallFile(path, settingsLimit, &why);
    if (!text) {
        complaints << "pelmora: " << path << ": cannot read the settings (" << why << ")\n";
        return;
    }
    // The whole text is compared, so an extra blank line or another version number makes the file
    // unrecognised.
    if (*text == std::string(settingsHeader) + cuesOff)
        muteCues(true);
    else if (*text == std::string(settingsHeader) + cuesOn)
        muteCues(false);
    else
        complaints << "pelmora: " << path << ": not a settings file; it is left as it is\n";
}

void toggleMute(const std::string& path, std::ostream& complaints)
{
    // Flipped before the write, so cuesMuted() below gives the new state: pressing M with the cues
    // on mutes them and writes "cues off".
    muteCues(!cuesMuted());
    std::string why;
    if (path.empty())
        complaints << "pelmora: the sound setting cannot be kept: neither XDG_CONFIG_HOME nor HOME is set\n";
    else if (!writeFileSafely(path, std::string(settingsHeader) + (cuesMuted() ? cuesOff : cuesOn), &why))
        complaints << "pelmora: " << path << ": cannot keep the sound setting (" << why << ")\n";
}

}  // namespace pelmora
