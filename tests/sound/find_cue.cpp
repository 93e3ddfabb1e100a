// find_cue RECORDING CUE.wav [SECONDS] — for the end-to-end scripts: exits 0 when the disk
// driver's recording holds the cue (or its first SECONDS, which another cue cannot have
// overlapped yet), 1 with a reason when it does not.
#include <cstdio>
#include <cstdlib>

#include "recording.h"

using namespace pelmora::testing;

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: find_cue RECORDING CUE.wav [SECONDS]\n");
        return 2;
    }
    WavFile cue = readWav(argv[2]);
    if (argc == 4) {
        const std::size_t opening = std::size_t(std::atof(argv[3]) * cue.sampleRate);
        if (opening < cue.samples.size())
            cue.samples.resize(opening);
    }
    const Recording recording = readRecording(argv[1]);
    if (!cue.problem.empty() || !recording.problem.empty()) {
        std::fprintf(stderr, "find_cue: %s%s\n", cue.problem.c_str(), recording.problem.c_str());
        return 1;
    }
    if (findCue(recording.left, cue.samples) < 0) {
        std::fprintf(stderr, "find_cue: %s is not in the %zu recorded frames%s\n", argv[2],
                     recording.left.size(),
                     silentBetween(recording.left, 0, long(recording.left.size())) ? ", all silent" : "");
        return 1;
    }
    return 0;
}
