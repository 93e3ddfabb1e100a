// tests/sound/recording.h — reading the cues and the sound SDL's disk driver recorded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelmora::testing {

// A WAV file's format fields and samples, as its header states them.
struct WavFile {
    std::string problem;            // empty when the file is a well-formed PCM WAV
    int format = 0;                 // 1 for PCM
    int channels = 0;
    int sampleRate = 0;
    int byteRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;
};

WavFile readWav(const std::string& path);

// The disk driver's output, 16-bit stereo: one channel, or a problem if the two differ.
struct Recording {
    std::string problem;
    std::vector<std::int16_t> left;
};

Recording readRecording(const std::string& path);

// Where `cue` sounds in `recorded`, sample for sample within `tolerance`, searching from
// `from`; -1 when it is not there.
long findCue(const std::vector<std::int16_t>& recorded, const std::vector<std::int16_t>& cue,
             long from = 0, int tolerance = 2);

// True when every sample from `first` up to `last` (exclusive, clipped to the end) is
// within `tolerance` of silence.
bool silentBetween(const std::vector<std::int16_t>& recorded, long first, long last, int tolerance = 0);

}  // namespace pelmora::testing
