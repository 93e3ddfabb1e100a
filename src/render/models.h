// render/models.h — the putter and the windmill, compiled once into display lists.
#pragma once

namespace pelmora {

extern const float putterHeadOutline[12][2];   // the striking face's outline (x, y), thousandths

void buildPutterMesh();      // head, hosel, shaft and grip; the origin at the swing's pivot
void buildWindmillBody();    // the stone house with its entrance, the tower and the roof
void buildWindmillRotor();   // axle, arms and sails along +x, drawn without face culling

}  // namespace pelmora
