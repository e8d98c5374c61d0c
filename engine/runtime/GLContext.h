#pragma once

#include <string>

namespace engine {

// The GL ES 2.0 context the engine draws into when the host has no window of its own: an
// EGL pbuffer (RGBA, 8 bits a channel, with an 8-bit stencil) on Mesa's surfaceless
// platform, or on the default display when that platform is missing. On the phone the
// context is the app's and this class is not used.
class GLContext {
public:
    // Makes the context current; false (logged) when EGL cannot give one.
    static bool create(int width, int height);
    // Destroys the context and its surface: every GL object made in it is gone.
    static void destroy();
    static bool exists();
    // Counts the contexts made so far; GL names of an older generation are stale.
    static unsigned int generation();
    // The driver's renderer string (e.g. "llvmpipe ..."); empty without a context.
    static std::string rendererName();
};

} // namespace engine
