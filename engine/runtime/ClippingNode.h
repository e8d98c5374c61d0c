#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Node.h"

namespace engine {

// Draws its children only where its stencil node draws (or, inverted, only where it does
// not). The stencil is drawn in the clipping node's space into the stencil buffer, not on
// screen; with an alpha threshold below 1 only its pixels of alpha above the threshold
// count. Clipping nodes nest (up to 8 deep; deeper ones draw unclipped, logged once).
// Without a stencil the children draw unclipped.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool initWithStencil(Node* stencil);

    Node* getStencil() const { return m_pStencil; }
    void setStencil(Node* stencil);
    bool isInverted() const { return m_bInverted; }
    void setInverted(bool inverted) { m_bInverted = inverted; }
    // 0 to 1; 1 (the default) takes the stencil's whole shapes.
    float getAlphaThreshold() const { return m_fAlphaThreshold; }
    void setAlphaThreshold(float threshold) { m_fAlphaThreshold = threshold; }

    void visit() override;
    // The stencil enters and exits with the node, so its actions run.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

protected:
    ClippingNode() = default;

private:
    Ref<Node> m_pStencil;
    bool m_bInverted = false;
    float m_fAlphaThreshold = 1.0f;
};

} // namespace engine
