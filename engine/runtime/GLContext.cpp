/*
 * Keeps one EGL pbuffer surface and one GL ES 2 context in globals, on a display that is opened on
 * first use and then kept. Creating first tears down the old pair, then makes a new one current
 * and raises the generation number at the very end. Holders of GL names store that number and
 * compare it later to tell whether their names belong to the live context.
 */
#include "engine/runtime/GLContext.h"

#include "engine/base/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

namespace engine {

namespace {

EGLDisplay g_display = EGL_NO_DISPLAY;
EGLContext g_context = EGL_NO_CONTEXT;
EGLSurface g_surface = EGL_NO_SURFACE;
unsigned int g_uGeneration = 0;

EGLDisplay openDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    // The entry point may exist while the platform itself is refused, so the result is tested
    // again below before falling back to the default display.
    if (getPlatformDisplay) {
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (display == EGL_NO_DISPLAY) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    if (display != EGL_NO_DISPLAY && !eglInitialize(display, nullptr, nullptr)) {
        display = EGL_NO_DISPLAY;
    }
    return display;
}

} // namespace

bool GLContext::create(int width, int height) {
    // Clearing the old pair first means a failed create leaves no context at all rather than the
    // previous one.
    destroy();
    if (g_display == EGL_NO_DISPLAY) {
        g_display = openDisplay();
        if (g_display == EGL_NO_DISPLAY) {
            log("GLContext: no EGL display (0x%x)", eglGetError());
            return false;
        }
    }
    // The sizes are minimums, so EGL may return a config with deeper channels.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_STENCIL_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL reports success even when nothing matches, so the count has to be tested as well.
    if (!eglChooseConfig(g_display, configAttributes, &config, 1, &count) || count < 1) {
        log("GLContext: no RGBA8 config with a stencil buffer (0x%x)", eglGetError());
        return false;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    g_surface = eglCreatePbufferSurface(g_display, config, surfaceAttributes);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    g_context = eglCreateContext(g_display, config, EGL_NO_CONTEXT, contextAttributes);
    if (g_surface == EGL_NO_SURFACE || g_context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(g_display, g_surface, g_surface, g_context)) {
        // The error is read before destroy(), whose own EGL calls would replace it. destroy() then
        // frees whichever of the two was made.
        log("GLContext: cannot make a %dx%d context (0x%x)", width, height, eglGetError());
        destroy();
        return false;
    }
    ++g_uGeneration;
    return true;
}

void GLContext::destroy() {
    if (g_display == EGL_NO_DISPLAY) {
        return;
    }
    // EGL puts off deleting a context or surface that is still current, so both are released
    // first.
    eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (g_context != EGL_NO_CONTEXT) {
        eglDestroyContext(g_display, g_context);
        g_context = EGL_NO_CONTEXT;
    }
    if (g_surface != EGL_NO_SURFACE) {
        eglDestroySurface(g_display, g_surface);
        g_surface = EGL_NO_SURFACE;
    }
}

bool GLContext::exists() {
    return g_context != EGL_NO_CONTEXT;
}

// Destroying does not change the number, so a holder of GL names has to check exists() as well.
unsigned int GLContext::generation() {
    return g_uGeneration;
}

std::string GLContext::rendererName() {
    if (!exists()) {
        return std::string();
    }
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

} // namespace engine
