// graphics/materials.h — the material palette, set on the front face only.
#pragma once

namespace pelmora {

struct Material {
    float ambient[4];        // with diffuse equal to it, set as one ambient-and-diffuse colour
    float diffuse[4];        // differs from ambient only for the grip, whose two are set apart
    float specular[4];
    float shininess;         // negative: left as it was
};

extern const Material greenMaterial;        // course grid, collar and cup lip
extern const Material lightGreenMaterial;   // course grid's second half; the second coin
extern const Material ballMaterial;         // ball and flagstick knob
extern const Material paleGreyMaterial;     // cup wall and floor
extern const Material greyMaterial;         // flagstick
extern const Material metalMaterial;        // putter, windmill axle and arms, stroke markers
extern const Material redMaterial;          // windmill roof and sails
extern const Material blackMaterial;        // ball's bottom marker and shadow
extern const Material stoneMaterial;        // windmill house
extern const Material gripMaterial;         // putter grip

// Sets the material's parameters on the front face: ambient-and-diffuse (or ambient, then
// diffuse), specular, then shininess unless it is left as it was.
void applyMaterial(const Material& material);

}  // namespace pelmora
