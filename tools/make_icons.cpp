// make_icons — the game's icon, rendered offscreen by Mesa with the game's own meshes,
// materials and light: the dimpled ball on the green beside the hole, the flagstick rising
// behind it, the sky above, cut to a disc; or, as a maskable icon, the same scene filling the
// square, seen a little wider so that what the disc shows lies in the middle 80 % a launcher
// may cut any shape from.
// Usage: make_icons [--maskable] FOLDER SIZE...; writes FOLDER/pelmora-SIZE.png (or
// pelmora-maskable-SIZE.png) for each size.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/ball.h"
#include "game/hole.h"
#include "graphics/display_lists.h"
#include "offscreen/offscreen_context.h"
#include "physics/course_surface.h"
#include "render/course_mesh.h"
#include "render/frame_rendering.h"
#include "render/scene.h"

namespace pelmora {
namespace {

constexpr int supersampling = 4;   // drawn at four times the size each way, then averaged
constexpr int largestSize = 512;
constexpr double discFieldOfView = 34.0;   // degrees, top to bottom
constexpr double safeShare = 0.8;          // of a maskable icon's side, the circle no mask cuts

// The ball a little short of the hole, on the side the eye looks from.
constexpr double ballOffsetX = 0.16;
constexpr double ballOffsetZ = 0.10;

// Draws the scene into the lower left side × side pixels of the framebuffer, seen through
// that many degrees.
void drawScene(const Ball& ball, int side, double fieldOfView)
{
    glViewport(0, 0, side, side);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, 1.0, 0.02, 50.0);
    glMatrixMode(GL_MODELVIEW);

    glClearColor(0.0f, 0.2f, 1.0f, 1.0f);   // the game's sky
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    const double lookX = ball.x - 0.06;
    const double lookZ = ball.z - 0.035;
    gluLookAt(ball.x + 0.33, ball.y + 0.19, ball.z + 0.03, lookX, ball.y + 0.05, lookZ, 0.0, 1.0, 0.0);

    glCallList(courseList);
    glCallList(holeList);
    drawBallShadow(ball);
    drawBall(ball);
}

// The disc's view widened so that the disc's scene fills the safe circle of a maskable icon.
double maskableFieldOfView()
{
    constexpr double degrees = 180.0 / 3.14159265358979323846;
    return 2.0 * std::atan(std::tan(discFieldOfView / 2.0 / degrees) / safeShare) * degrees;
}

// Averages each supersampling × supersampling block of the drawing into one pixel, keeping
// what lies inside the disc that fills the icon, or the whole square; the disc's edge is as
// smooth as the blocks allow.
Picture shrink(const Picture& drawn, int size, bool toDisc)
{
    Picture icon;
    icon.width = size;
    icon.height = size;
    icon.rgba.assign(std::size_t(size) * size * 4, 0);
    const double centre = size / 2.0;
    const double radius = size / 2.0 - 0.5;   // half a pixel clear of the border
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum[3] = {0, 0, 0};
            int inside = 0;
            for (int j = 0; j < supersampling; ++j)
                for (int i = 0; i < supersampling; ++i) {
                    const double dx = x + (i + 0.5) / supersampling - centre;
                    const double dy = y + (j + 0.5) / supersampling - centre;
                    if (toDisc && dx * dx + dy * dy > radius * radius)
                        continue;
                    const std::uint8_t* p = drawn.pixel(x * supersampling + i, y * supersampling + j);
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c];
                    ++inside;
                }
            std::uint8_t* out = &icon.rgba[(std::size_t(y) * size + x) * 4];
            if (inside == 0)
                continue;
            for (int c = 0; c < 3; ++c)
                out[c] = std::uint8_t(std::lround(sum[c] / inside));
            out[3] = std::uint8_t(std::lround(255.0 * inside / (supersampling * supersampling)));
        }
    return icon;
}

int usage()
{
    std::fprintf(stderr, "usage: make_icons [--maskable] FOLDER SIZE...  (sizes from 16 to %d pixels)\n", largestSize);
    return 2;
}

}  // namespace
}  // namespace pelmora

int main(int argc, char** argv)
{
    using namespace pelmora;
    const bool maskable = argc > 1 && std::strcmp(argv[1], "--maskable") == 0;
    const int folder = maskable ? 2 : 1;
    if (argc < folder + 2)
        return usage();
    std::vector<int> sizes;
    for (int i = folder + 1; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || size < 16 || size > largestSize)
            return usage();
        sizes.push_back(int(size));
    }
    const int side = largestSize * supersampling;
    if (!makeOffscreenContext(side, side))
        return 1;
    initScene();
    Ball ball;
    const double x = holeX + ballOffsetX;
    const double z = holeZ + ballOffsetZ;
    ball.place(x, courseHeight(x, z), z);

    for (const int size : sizes) {
        drawScene(ball, size * supersampling, maskable ? maskableFieldOfView() : discFieldOfView);
        const std::string path = std::string(argv[folder]) + (maskable ? "/pelmora-maskable-" : "/pelmora-") +
                                 std::to_string(size) + ".png";
        if (!savePng(shrink(readPicture(), size, !maskable), path, true)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
