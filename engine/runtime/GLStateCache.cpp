/*
 * Remembers the last values sent to GL and skips calls that would repeat them. This holds only
 * while the same state is changed through these functions; after direct GL calls or a new context,
 * invalidate() makes the next calls go through.
 */
#include "engine/runtime/GLStateCache.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {

// Marks a value as not known, so that the next real value differs from it and is sent.
const unsigned int kUnknown = 0xFFFFFFFFu;

struct State {
    unsigned int program = kUnknown;
    unsigned int source = kUnknown;
    unsigned int destination = kUnknown;
    unsigned int texture = kUnknown;
    unsigned int attributes = kUnknown;
};

State g_state;

} // namespace

void GLStateCache::useProgram(unsigned int program) {
    if (g_state.program != program) {
        g_state.program = program;
        glUseProgram(program);
    }
}

void GLStateCache::setBlend(unsigned int source, unsigned int destination) {
    if (g_state.source == source && g_state.destination == destination) {
        return;
    }
    g_state.source = source;
    g_state.destination = destination;
    // One and zero just copy the source, which is the same as no blending.
    if (source == GL_ONE && destination == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(source, destination);
    }
}

void GLStateCache::bindTexture(unsigned int texture) {
    if (g_state.texture != texture) {
        g_state.texture = texture;
        // Only unit 0 is tracked, so it is selected before binding.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

void GLStateCache::enableAttributes(unsigned int mask) {
    if (g_state.attributes == mask) {
        return;
    }
    for (unsigned int i = 0; i < 3; ++i) {
        const unsigned int bit = 1u << i;
        // Going from mask 7 to mask 3 sends a single call, disabling attribute 2. From the unknown
        // state all three are sent.
        if (g_state.attributes == kUnknown || (g_state.attributes & bit) != (mask & bit)) {
            if (mask & bit) {
                glEnableVertexAttribArray(i);
            } else {
                glDisableVertexAttribArray(i);
            }
        }
    }
    g_state.attributes = mask;
}

void GLStateCache::forgetProgram(unsigned int program) {
    if (g_state.program == program) {
        g_state.program = kUnknown;
    }
}

// GL may reuse a deleted name, and a new texture with that name would otherwise not be bound.
void GLStateCache::forgetTexture(unsigned int texture) {
    if (g_state.texture == texture) {
        g_state.texture = kUnknown;
    }
}

void GLStateCache::invalidate() {
    g_state = State();
}

} // namespace engine
