#include "platform/display_check.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <cstdlib>

namespace pelmora {

namespace {

Display* keptConnection = nullptr;   // the check's own connection, open until the process ends

// Xlib ends the process on a protocol error unless a handler takes it; while the context is
// tried, an error only means there is none.
bool protocolErrorSeen = false;      // set by the handler below while the context is tried

int noteProtocolError(Display*, XErrorEvent*)
{
    protocolErrorSeen = true;
    return 0;
}

// The kind of framebuffer the window asks the toolkit for: RGB, double-buffered, with depth.
bool canMakeContext(Display* display)
{
    int errorBase = 0;
    int eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase))
        return false;
    const int attributes[] = {
        GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
        GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE, 1, GLX_DEPTH_SIZE, 1,
        GLX_DOUBLEBUFFER, True, None,
    };
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (!configs)
        return false;
    const GLXFBConfig config = count > 0 ? configs[0] : nullptr;
    XFree(configs);
    if (!config)
        return false;

    protocolErrorSeen = false;
    XErrorHandler const previous = XSetErrorHandler(noteProtocolError);
    const GLXContext context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    XSync(display, False);
    const bool made = context && !protocolErrorSeen;
    if (context)
        glXDestroyContext(display, context);
    XSync(display, False);
    XSetErrorHandler(previous);
    return made;
}

}  // namespace

DisplayCheck checkDisplay(const char* requested)
{
    DisplayCheck check;
    const char* const name = requested ? requested : std::getenv("DISPLAY");
    if (!name || !*name) {
        check.problem = DisplayProblem::notSet;
        return check;
    }
    check.name = name;
    Display* const display = XOpenDisplay(name);
    if (!display) {
        check.problem = DisplayProblem::cannotOpen;
        return check;
    }
    keptConnection = display;
    if (!canMakeContext(display))
        check.problem = DisplayProblem::noOpenGl;
    return check;
}

}  // namespace pelmora
