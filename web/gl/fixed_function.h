// web/gl/fixed_function.h — the fixed-function layer's start, once a WebGL context is current.
#pragma once

namespace pelmora::web {

// Builds the shader that lights and draws every primitive; false if WebGL refuses it.
bool startFixedFunction();

}  // namespace pelmora::web
