// The browser's still part: none is kept, every frame is drawn whole. WebGL 1 cannot copy
// depths from one framebuffer to another.
#include "render/still_part.h"

namespace pelmora {

long stillPartRestores = 0;

bool copyStillPartBack(const Ball&, const StillContents&) { return false; }

void stillPartDrawn() {}

void forgetStillPart(int, int) {}

}  // namespace pelmora
