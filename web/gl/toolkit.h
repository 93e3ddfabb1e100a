// web/gl/toolkit.h — the page's side of the toolkit calls: what the game registered, reached
// by the browser entry when the page's events and animation frames come.
#pragma once

namespace pelmora::web {

void deliverMouseButton(int button, int state, int x, int y);   // to the mouse callback, if any
void deliverMouseMotion(int x, int y);                          // to the motion callback, if any
void deliverSpecialKey(int key, int x, int y);                  // to the special-key callback, if any
void runIdle();               // one call of the idle callback
bool takeRedisplay();         // whether a redraw was asked for since the last call

}  // namespace pelmora::web
