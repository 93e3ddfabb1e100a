// graphics/toolkit_shapes.h — the window toolkit's solid cube and torus as quads, for drawing
// them where there is no toolkit window (the browser build, the offscreen tests): outward
// normals, each quad's corners counter-clockwise seen from outside, as the toolkit draws them.
#pragma once

#include <cmath>

namespace pelmora {

// Calls corner(normal, vertex), two float[3], for the four corners of each face in turn.
template <typename Corner>
void forEachCubeCorner(double size, Corner corner)
{
    const float h = float(size / 2);
    // per face: the outward normal, then its corners
    const float faces[6][5][3] = {
        {{1, 0, 0}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}},
        {{-1, 0, 0}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}},
        {{0, 1, 0}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {-h, h, h}},
        {{0, -1, 0}, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}},
        {{0, 0, 1}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {h, -h, h}},
        {{0, 0, -1}, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}},
    };
    for (const auto& face : faces)
        for (int i = 1; i < 5; ++i)
            corner(face[0], face[i]);
}

// The same for the torus: the ring lies in the x-y plane around the z axis, the tube's circle
// turns about it; quad by quad, ring by ring.
template <typename Corner>
void forEachTorusCorner(double innerRadius, double outerRadius, int sides, int rings, Corner corner)
{
    const double turn = 2 * M_PI;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < sides; ++i) {
            const int corners[4][2] = {{j, i}, {j + 1, i}, {j + 1, i + 1}, {j, i + 1}};
            for (const auto& at : corners) {
                const double psi = turn * at[0] / rings;
                const double phi = turn * at[1] / sides;
                const double ring = outerRadius + innerRadius * std::cos(phi);
                const float normal[3] = {float(std::cos(phi) * std::cos(psi)), float(std::cos(phi) * std::sin(psi)),
                                         float(std::sin(phi))};
                const float vertex[3] = {float(ring * std::cos(psi)), float(ring * std::sin(psi)),
                                         float(innerRadius * std::sin(phi))};
                corner(normal, vertex);
            }
        }
}

}  // namespace pelmora
