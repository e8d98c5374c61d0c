#pragma once

namespace engine {

// The GL state the engine last set, so that unchanged state is not sent again: the program
// in use, the blend function, the texture bound to unit 0 and the enabled vertex attributes.
// Invalidated when the context is re-created.
class GLStateCache {
public:
    static void useProgram(unsigned int program);
    static void setBlend(unsigned int source, unsigned int destination);
    static void bindTexture(unsigned int texture);
    // Bit i enables attribute i (0 position, 1 colour, 2 texture coordinate).
    static void enableAttributes(unsigned int mask);
    // Forgets a program or texture that is being deleted.
    static void forgetProgram(unsigned int program);
    static void forgetTexture(unsigned int texture);
    static void invalidate();
};

} // namespace engine
