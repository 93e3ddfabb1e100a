// tests/render/support/gl_recorder.h — the graphics calls the game's code makes, recorded on
// their way to the real Mesa. The test program is linked with -Wl,--wrap=<name> for every
// call below; each wrapper records the call (while a recording is open) and forwards it.
#pragma once

#include <string>
#include <vector>

namespace pelmora::testing {

struct GlCall {
    std::string name;            // "glBegin", "glVertex3f", ... or a test's own event
    std::vector<double> args;    // the arguments, enums as their values; a material's 4 floats
};

// Records for its lifetime, from an empty log.
class GlRecording {
public:
    GlRecording();
    ~GlRecording();
    GlRecording(const GlRecording&) = delete;
    GlRecording& operator=(const GlRecording&) = delete;

    const std::vector<GlCall>& calls() const;
};

void recordEvent(const std::string& name, std::vector<double> args = {});   // e.g. an object's draw

// One glBegin … glEnd block of a recording.
struct Primitive {
    int mode = 0;
    std::vector<std::vector<float>> vertices;   // x, y, z
    std::vector<std::vector<float>> normals;    // the normal in force at each vertex
};

std::vector<Primitive> primitivesOf(const std::vector<GlCall>& calls);
std::vector<std::string> namesOf(const std::vector<GlCall>& calls);

}  // namespace pelmora::testing
