/*
 * Holds the constant palette and sends one material at a time to OpenGL's fixed-function state.
 * What is set stays in force until another call changes it, so blackMaterial, with its negative
 * shininess, keeps the exponent of the material before it.
 */
#include "graphics/materials.h"

#include <GL/gl.h>

namespace pelmora {

const Material greenMaterial = {{0.2f, 0.8f, 0.2f, 1}, {0.2f, 0.8f, 0.2f, 1}, {0, 0, 0, 1}, 10};
const Material lightGreenMaterial = {{0.4f, 1, 0.4f, 1}, {0.4f, 1, 0.4f, 1}, {1, 1, 1, 1}, 100};
const Material ballMaterial = {{0.8f, 0.8f, 0.8f, 1}, {0.8f, 0.8f, 0.8f, 1}, {1, 1, 1, 1}, 100};
const Material paleGreyMaterial = {{0.8f, 0.8f, 0.8f, 1}, {0.8f, 0.8f, 0.8f, 1}, {1, 1, 1, 1}, 50};
const Material greyMaterial = {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, 100};
const Material metalMaterial = {{0.6f, 0.6f, 0.6f, 1}, {0.6f, 0.6f, 0.6f, 1}, {1, 1, 1, 1}, 100};
const Material redMaterial = {{1, 0.2f, 0.2f, 1}, {1, 0.2f, 0.2f, 1}, {1, 0.5f, 0.5f, 1}, 10};
const Material blackMaterial = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, -1};
const Material stoneMaterial = {{0.4f, 0.4f, 0.4f, 1}, {0.4f, 0.4f, 0.4f, 1}, {0.4f, 0.4f, 0.4f, 1}, 0};
const Material gripMaterial = {{1, 0.2f, 0, 1}, {0, 0, 0, 1}, {0.3f, 0.3f, 0.3f, 1}, 100};

void applyMaterial(const Material& material)
{
    // One differing component is enough for two separate calls: the grip's ambient red 1 against
    // diffuse 0 clears this at i = 0.
    bool sameColour = true;
    for (int i = 0; i < 4; ++i)
        sameColour = sameColour && material.ambient[i] == material.diffuse[i];
    if (sameColour) {
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, material.ambient);
    } else {
        glMaterialfv(GL_FRONT, GL_AMBIENT, material.ambient);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, material.diffuse);
    }
    glMaterialfv(GL_FRONT, GL_SPECULAR, material.specular);
    // Zero is a valid exponent and is sent, as for stoneMaterial; a negative one would be a GL
    // error.
    if (material.shininess >= 0.0f)
        glMaterialf(GL_FRONT, GL_SHININESS, material.shininess);
}

}  // namespace pelmora
