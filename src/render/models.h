// render/models.h — the putter and the windmill, compiled once into display lists.
#pragma once

namespace pelmora {

void buildPutterMesh();
void buildWindmillBody();
void buildWindmillRotor();

}  // namespace pelmora
