/*
 * Draws a node's children only where a second node, the stencil, has drawn, or only where it has
 * not when inverted. Each nesting level owns one bit of the stencil buffer, picked from the depth
 * the renderer holds. The stencil gets this node's enter and exit calls passed on by hand, and
 * visit draws it first, as a shape into its bit, then the children tested against it.
 */
#include "engine/runtime/ClippingNode.h"

#include "engine/base/Log.h"
#include "engine/runtime/GLProgramCache.h"
#include "engine/runtime/Renderer.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {

// One bit per level: layer 0 uses 1 and layer 7 uses 128, the top bit of an 8-bit stencil.
const int kMostLayers = 8;

} // namespace

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = new ClippingNode();
    return autoreleasedIf(node, node->initWithStencil(stencil));
}

bool ClippingNode::initWithStencil(Node* stencil) {
    if (!Node::init()) {
        return false;
    }
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (m_pStencil && isRunning()) {
        m_pStencil->onExitTransitionDidStart();
        m_pStencil->onExit();
    }
    m_pStencil = stencil;
    if (m_pStencil && isRunning()) {
        m_pStencil->onEnter();
        m_pStencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_pStencil) {
        m_pStencil->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (m_pStencil) {
        m_pStencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExitTransitionDidStart() {
    if (m_pStencil) {
        m_pStencil->onExitTransitionDidStart();
    }
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (m_pStencil) {
        m_pStencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::visit() {
    if (!isVisible()) {
        return;
    }
    Renderer& renderer = Renderer::shared();
    const int layer = renderer.getStencilDepth();
    if (!m_pStencil || !renderer.isReady() || layer >= kMostLayers) {
        static bool s_bWarned = false;
        if (m_pStencil && renderer.isReady() && !s_bWarned) {
            s_bWarned = true;
            log("ClippingNode: more than %d nested stencils; drawn unclipped", kMostLayers);
        }
        Node::visit();
        return;
    }
    // Flushed before any stencil call, so that earlier drawing still runs under the outer state.
    renderer.flush();
    renderer.pushMatrix();
    renderer.multiplyMatrix(nodeToParentDrawTransform());

    // At layer 2 mask is 4 and outer is 3, so the children must match 7 in the low three bits.
    const GLuint mask = 1u << layer;
    const GLuint outer = mask - 1;
    glEnable(GL_STENCIL_TEST);
    // This layer's bit: 0 everywhere (1 when inverted), then the stencil's shape flips it.
    glStencilMask(mask);
    glClearStencil(m_bInverted ? 0xFF : 0);
    // The clear obeys the write mask, so the bits of the outer layers survive it.
    glClear(GL_STENCIL_BUFFER_BIT);
    // GL_NEVER fails each fragment, so the shape leaves no colour, and the first operation below,
    // the one for a failed test, writes the bit.
    glStencilFunc(GL_NEVER, mask, mask);
    glStencilOp(m_bInverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    if (m_fAlphaThreshold < 1.0f) {
        GLProgram* test =
            GLProgramCache::shared().programForKey(GLProgramCache::kPositionTextureColorAlphaTest);
        if (test) {
            test->setUniform1f(test->getUniformLocation("u_alphaThreshold"), m_fAlphaThreshold);
            renderer.setProgramOverride(test);
        }
    }
    renderer.setStencilDepth(layer + 1, true);
    m_pStencil->visit();
    renderer.flush();
    renderer.setProgramOverride(nullptr);

    // The children: where this bit and every outer one is set.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, mask | outer, mask | outer);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    renderer.setStencilDepth(layer + 1, false);
    visitChildrenAndDraw();
    renderer.flush();

    if (layer == 0) {
        glDisable(GL_STENCIL_TEST);
    } else {
        // Back to the enclosing node's test: leaving layer 1 restores the match on 1 that layer 0
        // set for its children.
        glStencilFunc(GL_EQUAL, outer, outer);
    }
    renderer.setStencilDepth(layer, false);
    renderer.popMatrix();
}

} // namespace engine
