/*
 * Sets up EGL for drawing without a window, then turns what was drawn into a top-down RGBA picture
 * and writes it through libpng. makeOffscreenContext comes first, since readPicture reads from
 * whichever context is current. The two share no variables, only GL state: the viewport tells
 * readPicture how much to read. savePng needs no context, just a Picture whose rgba holds width ×
 * height × 4 bytes.
 */
#include "offscreen/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace pelmora {

namespace {

// Returns false so that a caller can report and give up in one statement. The code printed can be
// 0x3000, EGL's success, when a call worked but found nothing, as with zero matching configs.
bool fail(const char* what)
{
    std::fprintf(stderr, "offscreen GL: %s (EGL error 0x%x)\n", what, eglGetError());
    return false;
}

}  // namespace

bool makeOffscreenContext(int width, int height)
{
    // The final 0 keeps a value already in the environment. This has to precede the EGL calls,
    // which load the driver.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);   // llvmpipe, the same renderer everywhere
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return fail("no eglGetPlatformDisplayEXT");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return fail("no surfaceless display");
    if (!eglBindAPI(EGL_OPENGL_API))
        return fail("no desktop OpenGL");

    // The sizes are minimums, so the chosen config may have more bits.
    const EGLint configAttributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 24, EGL_NONE,
    };
    EGLConfig config;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs == 0)
        return fail("no RGBA config with depth");
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE)
        return fail("no pbuffer");
    // A compatibility context: the game draws in immediate mode with display lists.
    const EGLint contextAttributes[] = {
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE,
    };
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT)
        return fail("no context");
    if (!eglMakeCurrent(display, surface, surface, context))
        return fail("cannot make the context current");
    glViewport(0, 0, width, height);
    return true;
}

// Reading starts at pixel 0, 0 whatever the viewport's origin, so the viewport should start there
// too.
Picture readPicture()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    Picture picture;
    picture.width = viewport[2];
    picture.height = viewport[3];
    std::vector<std::uint8_t> bottomUp(std::size_t(picture.width) * picture.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFinish();
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.rgba.resize(bottomUp.size());
    const std::size_t row = std::size_t(picture.width) * 4;
    // GL delivers the bottom row first: with height 3, row 0 comes from row 2.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(&bottomUp[(picture.height - 1 - y) * row], row, &picture.rgba[y * row]);
    return picture;
}

bool savePng(const Picture& picture, const std::string& path, bool keepAlpha)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = keepAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (keepAlpha)
        return png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr) != 0;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(std::size_t(picture.width) * picture.height * 3);
    // The end pointer is exclusive, so i = 4 copies bytes 4 to 6 and drops alpha at 7.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
        rgb.insert(rgb.end(), &picture.rgba[i], &picture.rgba[i + 3]);
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace pelmora
