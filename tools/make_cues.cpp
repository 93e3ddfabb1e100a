// make_cues — synthesises the game's sound cues as 16-bit mono PCM WAV files.
// Usage: make_cues FOLDER. Every sample is computed here; the output is the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int sampleRate = 44100;
constexpr double twoPi = 6.283185307179586;
constexpr double peakLevel = 0.45;   // of full scale: two cues at once never clip

using Sound = std::vector<double>;

Sound silence(double seconds) { return Sound(std::size_t(seconds * sampleRate), 0.0); }
double timeOf(std::size_t i) { return double(i) / sampleRate; }

// Deterministic white noise in [-1, 1].
class Noise {
public:
    double next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return double(state >> 11) / double(1ull << 52) - 1.0;
    }

private:
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
};

// A sine that starts at `start` seconds, with a 2 ms attack and an exponential decay.
void addTone(Sound& s, double start, double frequency, double amplitude, double decay)
{
    for (std::size_t i = std::size_t(start * sampleRate); i < s.size(); ++i) {
        const double t = timeOf(i) - start;
        const double attack = std::min(1.0, t / 0.002);
        s[i] += amplitude * attack * std::exp(-t / decay) * std::sin(twoPi * frequency * t);
    }
}

// A bell-like note: the fundamental with a few inharmonic partials that die away sooner.
void addBell(Sound& s, double start, double frequency, double amplitude, double decay)
{
    addTone(s, start, frequency, amplitude, decay);
    addTone(s, start, frequency * 2.0, amplitude * 0.35, decay * 0.6);
    addTone(s, start, frequency * 2.76, amplitude * 0.2, decay * 0.35);
}

// A held note with harmonics 1/n, a soft attack and release, an optional vibrato and a
// pitch that drifts by `glide` semitones over the note.
void addVoice(Sound& s, double start, double length, double frequency, double amplitude,
              int harmonics, double vibrato, double glide)
{
    const std::size_t first = std::size_t(start * sampleRate);
    const std::size_t last = std::min(s.size(), std::size_t((start + length) * sampleRate));
    double phase = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = timeOf(i) - start;
        const double bend = std::pow(2.0, glide * t / length / 12.0);
        const double wobble = 1.0 + vibrato * std::sin(twoPi * 5.5 * t);
        phase += twoPi * frequency * bend * wobble / sampleRate;
        const double envelope = std::min({1.0, t / 0.03, (length - t) / 0.08});
        double v = 0.0;
        for (int n = 1; n <= harmonics; ++n)
            v += std::sin(n * phase) / n;
        s[i] += amplitude * envelope * v;
    }
}

// One-pole low-pass filter whose cutoff (Hz) may change over time.
template <class Cutoff>
void lowPass(Sound& s, Cutoff cutoffAt)
{
    double y = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double a = 1.0 - std::exp(-twoPi * cutoffAt(timeOf(i)) / sampleRate);
        y += a * (s[i] - y);
        s[i] = y;
    }
}

// The last few milliseconds fade to zero so no cue ends in a click.
void fadeOut(Sound& s)
{
    const std::size_t fade = std::min(s.size(), std::size_t(0.005 * sampleRate));
    for (std::size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= double(i) / fade;
}

// The putter meeting the ball: a short, clean, high click.
Sound putterHit()
{
    Sound s = silence(0.18);
    addTone(s, 0.0, 1850.0, 1.0, 0.012);
    addTone(s, 0.0, 3100.0, 0.5, 0.006);
    addTone(s, 0.0, 620.0, 0.3, 0.025);
    return s;
}

// The ball against a wall: a dull, low knock with a thud of filtered noise.
Sound wallKnock()
{
    Sound s = silence(0.28);
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.8 * noise.next() * std::exp(-timeOf(i) / 0.012);
    lowPass(s, [](double) { return 900.0; });
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double frequency = 95.0 + 60.0 * std::exp(-t / 0.03);   // the knock drops in pitch
        s[i] += std::exp(-t / 0.05) * std::sin(twoPi * frequency * t);
    }
    addTone(s, 0.0, 310.0, 0.35, 0.025);
    return s;
}

// A coin: a bright rising chime of three notes (E, G sharp and B of the sixth octave).
Sound coinChime()
{
    Sound s = silence(0.5);
    addBell(s, 0.0, 1318.5, 1.0, 0.12);
    addBell(s, 0.09, 1661.2, 1.0, 0.12);
    addBell(s, 0.18, 1975.5, 1.0, 0.16);
    return s;
}

// Water: a splash of noise whose brightness falls away, with a few bubbles.
Sound waterSplash()
{
    Sound s = silence(0.7);
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        s[i] = noise.next() * std::min(1.0, t / 0.01) * std::exp(-t / 0.18);
    }
    lowPass(s, [](double t) { return 300.0 + 3500.0 * std::exp(-t / 0.12); });
    lowPass(s, [](double) { return 5000.0; });
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] *= 4.0;   // the filters take most of the noise's level
    const double bubbles[][2] = {{0.12, 700.0}, {0.21, 950.0}, {0.33, 820.0}, {0.45, 1150.0}};
    for (const auto& b : bubbles) {
        for (std::size_t i = std::size_t(b[0] * sampleRate); i < s.size(); ++i) {
            const double t = timeOf(i) - b[0];
            const double rising = b[1] * (1.0 + 2.0 * t);
            s[i] += 0.25 * std::exp(-t / 0.02) * std::sin(twoPi * rising * t);
        }
    }
    return s;
}

// The windmill's crank: a ratchet of clicks for as long as it holds the ball (500 steps
// at 13 steps per 50 ms, about 1.9 s).
Sound crankRatchet()
{
    Sound s = silence(1.92);
    Noise noise;
    constexpr int clicks = 30;
    constexpr double interval = 1.9 / clicks;
    for (int c = 0; c < clicks; ++c) {
        const double start = c * interval;
        const double strength = c % 2 == 0 ? 1.0 : 0.7;   // the pawl falls on alternate teeth
        const std::size_t first = std::size_t(start * sampleRate);
        for (std::size_t i = first; i < s.size() && i < first + 200; ++i)
            s[i] += 0.5 * strength * noise.next() * std::exp(-(timeOf(i) - start) / 0.0015);
        addTone(s, start, 2300.0, 0.6 * strength, 0.006);
        addTone(s, start, 900.0, 0.4 * strength, 0.01);
    }
    return s;
}

// Losing: a falling phrase of four notes, the last one drawn out and sagging.
Sound losePhrase()
{
    Sound s = silence(2.7);
    const double notes[] = {392.0, 370.0, 349.2};   // G, F sharp, F
    for (int n = 0; n < 3; ++n)
        addVoice(s, n * 0.45, 0.42, notes[n], 0.6, 5, 0.0, 0.0);
    addVoice(s, 1.35, 1.3, 329.6, 0.6, 5, 0.012, -1.0);   // E, with a wobble
    return s;
}

// Winning: a rising fanfare (C, E, G, high C) and a held chord.
Sound winFanfare()
{
    Sound s = silence(3.2);
    const double rising[] = {523.3, 659.3, 784.0};
    for (int n = 0; n < 3; ++n)
        addVoice(s, n * 0.16, 0.15, rising[n], 0.5, 6, 0.0, 0.0);
    addVoice(s, 0.48, 0.3, 1046.5, 0.5, 6, 0.0, 0.0);
    addVoice(s, 0.82, 0.14, 784.0, 0.5, 6, 0.0, 0.0);
    for (const double f : {523.3, 659.3, 784.0, 1046.5})
        addVoice(s, 0.98, 2.2, f, 0.3, 6, 0.004, 0.0);
    return s;
}

void putLittleEndian(std::FILE* f, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        std::fputc(int((value >> (8 * i)) & 0xFF), f);
}

// Writes the sound, scaled to the common peak level, as a 16-bit mono PCM WAV file.
bool writeWav(const std::string& path, Sound s)
{
    fadeOut(s);
    double peak = 0.0;
    for (const double v : s)
        peak = std::max(peak, std::fabs(v));
    const double scale = peak > 0.0 ? peakLevel * 32767.0 / peak : 0.0;

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const std::uint32_t dataBytes = std::uint32_t(s.size() * 2);
    std::fputs("RIFF", f);
    putLittleEndian(f, 36 + dataBytes, 4);
    std::fputs("WAVEfmt ", f);
    putLittleEndian(f, 16, 4);                  // size of the format chunk
    putLittleEndian(f, 1, 2);                   // PCM
    putLittleEndian(f, 1, 2);                   // mono
    putLittleEndian(f, sampleRate, 4);
    putLittleEndian(f, sampleRate * 2, 4);      // bytes per second
    putLittleEndian(f, 2, 2);                   // bytes per frame
    putLittleEndian(f, 16, 2);                  // bits per sample
    std::fputs("data", f);
    putLittleEndian(f, dataBytes, 4);
    for (const double v : s)
        putLittleEndian(f, std::uint32_t(std::uint16_t(std::int16_t(std::lround(v * scale)))), 2);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_cues FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const struct {
        const char* name;
        Sound (*make)();
    } cues[] = {
        {"putthit.wav", putterHit},  {"wall.wav", wallKnock},   {"beep3.wav", coinChime},
        {"water.wav", waterSplash},  {"crank.wav", crankRatchet}, {"bad.wav", losePhrase},
        {"levcomp.wav", winFanfare},
    };
    for (const auto& cue : cues) {
        if (!writeWav(folder + "/" + cue.name, cue.make())) {
            std::fprintf(stderr, "make_cues: cannot write %s/%s\n", folder.c_str(), cue.name);
            return 1;
        }
    }
    return 0;
}
