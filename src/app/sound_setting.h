// app/sound_setting.h — M mutes and unmutes the cues, and the choice is kept for the next
// start in $XDG_CONFIG_HOME/pelmora/settings (~/.config/pelmora/ when XDG_CONFIG_HOME is not
// set), written whole or not at all.
#pragma once

#include <iosfwd>
#include <string>

namespace pelmora {

// Where the setting is kept, from the environment; empty when neither variable says.
std::string settingsPath();

// At start: the cues muted when the file says so. A file that is there but no use is told
// in one line to complaints and changes nothing.
void applyKeptSoundSetting(const std::string& path, std::ostream& complaints);

// M: the cues muted or unmuted, and the choice written to the file (a failure told in one
// line to complaints; the choice holds for this game all the same).
void toggleMute(const std::string& path, std::ostream& complaints);

}  // namespace pelmora
