#include "render/still_part.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "game/game_state.h"

namespace pelmora {

long stillPartRestores = 0;

namespace {

// What the still part's picture depends on; two views are the same only bit for bit.
struct StillView {
    float modelview[16];       // the camera's matrix as the graphics library holds it
    double ball[3];            // the ball's lowest point: its shadow, and the ball when it is drawn
    float ballTurn[16];        // the ball's spin
    int depthFunc;             // the depth test the frame starts with (GL_LESS before the first)
    StillContents contents;
};

StillView viewNow(const Ball& ball, const StillContents& contents)
{
    StillView view{};
    glGetFloatv(GL_MODELVIEW_MATRIX, view.modelview);
    view.ball[0] = ball.x;
    view.ball[1] = ball.y;
    view.ball[2] = ball.z;
    std::copy(ball.orientation, ball.orientation + 16, view.ballTurn);
    GLint depthFunc = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    view.depthFunc = depthFunc;
    view.contents = contents;
    return view;
}

bool sameView(const StillView& a, const StillView& b)
{
    const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.modelview, b.modelview) && same(a.ball, b.ball) && same(a.ballTurn, b.ballTurn) &&
           a.depthFunc == b.depthFunc && a.contents.ball == b.contents.ball &&
           a.contents.objects == b.contents.objects && a.contents.house == b.contents.house;
}

// The offscreen buffer: a framebuffer object the size of the window, its colours in a texture
// laid out as the window's (blue, green, red, alpha bytes), its depths in a renderbuffer of the
// window's format. The picture is kept upside down: the window's rows lie top first in memory,
// an offscreen buffer's bottom first, so Mesa's software rasteriser copies it back as plain
// memory; the second turn on the way back puts every row where it was.
struct Kept {
    GLuint framebuffer = 0;
    GLuint colour = 0;         // a texture
    GLuint depth = 0;          // a renderbuffer
    bool holds = false;        // a picture is kept, of view
    StillView view{};
};

Kept kept;
StillView thisView{};           // the view of the frame being drawn
StillView previousView{};       // the frame's before
int frameWidth = 0;
int frameHeight = 0;
GLbitfield copiedBuffers = 0;  // colours and depths, and the stencil when the window has one
bool unusable = false;         // the graphics library offers no framebuffer objects that fit

bool framebufferObjectsOffered()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (version && version[0] >= '3' && version[0] <= '9')
        return true;
    return extensions && std::string(extensions).find("GL_ARB_framebuffer_object") != std::string::npos;
}

// The depth buffer's format must be the window's for the copy; its stencil comes with it.
GLenum windowDepthFormat(GLbitfield* copied)
{
    GLint depthBits = 0;
    GLint stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    *copied = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    if (depthBits == 24 && stencilBits == 8) {
        *copied |= GL_STENCIL_BUFFER_BIT;
        return GL_DEPTH24_STENCIL8;
    }
    if (stencilBits != 0)
        return 0;
    switch (depthBits) {
    case 16: return GL_DEPTH_COMPONENT16;
    case 24: return GL_DEPTH_COMPONENT24;
    case 32: return GL_DEPTH_COMPONENT32;
    default: return 0;
    }
}

void release()
{
    if (kept.framebuffer != 0) {
        glDeleteFramebuffers(1, &kept.framebuffer);
        glDeleteTextures(1, &kept.colour);
        glDeleteRenderbuffers(1, &kept.depth);
    }
    kept = Kept();
}

// An unsized format with the window's byte order: Mesa then lays the texture out as the window.
GLuint colourTexture()
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frameWidth, frameHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

GLuint renderbuffer(GLenum format)
{
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorage(GL_RENDERBUFFER, format, frameWidth, frameHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return id;
}

// Made when first needed; false (and never tried again) when the library cannot give it.
bool ready()
{
    if (kept.framebuffer != 0)
        return true;
    if (unusable || frameWidth <= 0 || frameHeight <= 0)
        return false;
    const GLenum depthFormat = framebufferObjectsOffered() ? windowDepthFormat(&copiedBuffers) : 0;
    if (depthFormat == 0) {
        unusable = true;
        return false;
    }
    glGenFramebuffers(1, &kept.framebuffer);
    kept.colour = colourTexture();
    kept.depth = renderbuffer(depthFormat);
    glBindFramebuffer(GL_FRAMEBUFFER, kept.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, kept.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT
                                                                               : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, kept.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        release();
        unusable = true;
    }
    return complete;
}

// Row 0 of the source onto the last row of the destination, and so on.
void copyTurned(GLuint from, GLuint to)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, frameHeight, frameWidth, 0, 0, 0, frameWidth, frameHeight, copiedBuffers, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

bool copyStillPartBack(const Ball& ball, const StillContents& contents)
{
    previousView = thisView;
    thisView = viewNow(ball, contents);
    if (!kept.holds || !sameView(kept.view, thisView))
        return false;
    copyTurned(kept.framebuffer, 0);
    stillPartRestores += 1;
    return true;
}

// A copy the library refused would leave the next frames without their start: then nothing
// is kept again, and every frame is drawn whole.
void stillPartDrawn()
{
    if (!sameView(thisView, previousView) || !ready())
        return;
    copyTurned(0, kept.framebuffer);
    if (glGetError() != GL_NO_ERROR) {
        release();
        unusable = true;
        return;
    }
    kept.holds = true;
    kept.view = thisView;
}

void forgetStillPart(int width, int height)
{
    release();
    frameWidth = width;
    frameHeight = height;
}

}  // namespace pelmora
