/*
 * Loads WAV cues and headerless two-channel recordings as 16-bit samples, and searches a recording
 * for a cue. Both readers take the whole file into memory and report trouble as text in the
 * result's problem field, not by throwing, so callers look there before using the samples. The
 * search lines up loud samples first and compares the whole cue only at those places.
 */
#include "recording.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace pelmora::testing {

namespace {

// A file that cannot be opened comes back empty, which readWav reports as a missing header.
std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Works from the last byte down, so 44 AC 00 00 gives 0xAC44, or 44100. Nothing is checked here:
// the caller keeps at + count within the bytes, and count at most 4.
std::uint32_t littleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + i];
    return value;
}

std::vector<std::int16_t> samplesOf(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t count)
{
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = std::int16_t(littleEndian(bytes, at + 2 * i, 2));
    return samples;
}

// The first sample louder than 1000 (the cues peak near 14700): a point to line the two up by.
long firstLoud(const std::vector<std::int16_t>& s, long from)
{
    for (long i = from; i < long(s.size()); ++i)
        if (std::abs(s[i]) > 1000)
            return i;
    return -1;
}

bool matchesAt(const std::vector<std::int16_t>& recorded, const std::vector<std::int16_t>& cue,
               long start, int tolerance)
{
    if (start < 0 || start + long(cue.size()) > long(recorded.size()))
        return false;
    for (std::size_t i = 0; i < cue.size(); ++i)
        if (std::abs(recorded[start + i] - cue[i]) > tolerance)
            return false;
    return true;
}

}  // namespace

WavFile readWav(const std::string& path)
{
    WavFile wav;
    const std::vector<unsigned char> bytes = readBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    if (bytes.size() < 44 || text.compare(0, 4, "RIFF") != 0 || text.compare(8, 8, "WAVEfmt ") != 0) {
        wav.problem = "no RIFF/WAVE header with a format chunk first";
        return wav;
    }
    // The size field does not count itself or the four letters before it. The length check above
    // keeps this subtraction from wrapping below zero.
    if (littleEndian(bytes, 4, 4) != bytes.size() - 8) {
        wav.problem = "the RIFF size is not the file's";
        return wav;
    }
    if (littleEndian(bytes, 16, 4) != 16 || text.compare(36, 4, "data") != 0) {
        wav.problem = "the format chunk is not the plain 16 bytes followed by the data";
        return wav;
    }
    wav.format = int(littleEndian(bytes, 20, 2));
    wav.channels = int(littleEndian(bytes, 22, 2));
    wav.sampleRate = int(littleEndian(bytes, 24, 4));
    wav.byteRate = int(littleEndian(bytes, 28, 4));
    wav.blockAlign = int(littleEndian(bytes, 32, 2));
    wav.bitsPerSample = int(littleEndian(bytes, 34, 2));
    const std::uint32_t dataBytes = littleEndian(bytes, 40, 4);
    // A 100-byte file must declare 56 bytes of data, which makes 28 samples. An odd count would
    // split a sample.
    if (dataBytes != bytes.size() - 44 || dataBytes % 2 != 0) {
        wav.problem = "the data size is not what the file holds";
        return wav;
    }
    wav.samples = samplesOf(bytes, 44, dataBytes / 2);
    return wav;
}

Recording readRecording(const std::string& path)
{
    Recording recording;
    const std::vector<unsigned char> bytes = readBytes(path);
    const std::vector<std::int16_t> both = samplesOf(bytes, 0, bytes.size() / 2);
    // Samples alternate left and right. An unpaired one at the end is dropped, and only the first
    // differing frame is reported.
    for (std::size_t i = 0; i + 1 < both.size(); i += 2) {
        if (both[i] != both[i + 1] && recording.problem.empty())
            recording.problem = "left and right differ at frame " + std::to_string(i / 2);
        recording.left.push_back(both[i]);
    }
    return recording;
}

long findCue(const std::vector<std::int16_t>& recorded, const std::vector<std::int16_t>& cue,
             long from, int tolerance)
{
    const long cueMark = firstLoud(cue, 0);
    if (cueMark < 0)
        return -1;
    // Another sound may be loud before the cue starts, so each later loud sample gets its turn.
    // With the cue's mark at 40 and a loud sample at 1040, starts 997 to 1003 are tried.
    for (long mark = firstLoud(recorded, from); mark >= 0; mark = firstLoud(recorded, mark + 1)) {
        for (long shift = -3; shift <= 3; ++shift) {   // format conversion may round the edge away
            const long start = mark - cueMark + shift;
            if (matchesAt(recorded, cue, start, tolerance))
                return start;
        }
    }
    return -1;
}

// Covers first up to but not including last, cut to the recording's bounds; an empty range counts
// as silent.
bool silentBetween(const std::vector<std::int16_t>& recorded, long first, long last, int tolerance)
{
    for (long i = std::max(first, 0L); i < std::min(last, long(recorded.size())); ++i)
        if (std::abs(recorded[i]) > tolerance)
            return false;
    return true;
}

}  // namespace pelmora::testing
