#pragma once

#include "engine/runtime/Color.h"
#include "engine/runtime/TransitionScene.h"

namespace engine {

class LayerColor;

// Fades the outgoing scene to a colour (black by default) over the first half of the time,
// then the incoming scene in from it over the second half. The fade is a colour layer on
// the transition whose opacity goes 0 -> 255 -> 0; `isShowingInScene` tells which scene is
// under it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    bool isShowingInScene() const { return m_bShowingInScene; }
    LayerColor* getFadeLayer() const { return m_pFadeLayer; }
    std::string describe() const override;

protected:
    TransitionFade() = default;
    void progressDidChange(float progress) override;
    bool drawsOutScene() const override { return !m_bShowingInScene; }
    bool drawsInScene() const override { return m_bShowingInScene; }

private:
    Ref<LayerColor> m_pFadeLayer;
    bool m_bShowingInScene = false;
};

} // namespace engine
