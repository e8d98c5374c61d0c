/*
 * Covers the switch between two scenes with a colour layer whose opacity follows the progress
 * handed down by TransitionScene. The same progress sets the flag that picks which of the two
 * scenes is drawn beneath it.
 */
#include "engine/runtime/TransitionFade.h"

#include "engine/runtime/LayerColor.h"

#include <cmath>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::black());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    TransitionFade* transition = new TransitionFade();
    return autoreleasedIf(transition, transition->initWithDuration(duration, scene, color));
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) {
        return false;
    }
    // The layer starts at alpha 0, so the outgoing scene is fully visible at first. It must exist
    // before any progress arrives, because progressDidChange uses it unchecked.
    m_pFadeLayer = LayerColor::create(Color4B(color.r, color.g, color.b, 0));
    addChild(m_pFadeLayer, 1000);
    return true;
}

void TransitionFade::progressDidChange(float progress) {
    // Opaque at half time; the incoming scene shows from then on.
    m_bShowingInScene = progress >= 0.5f;
    // Progress 0.25 and 0.75 both give cover 0.5, so 127.5, which rounds to opacity 128.
    const float cover = progress < 0.5f ? progress * 2.0f : (1.0f - progress) * 2.0f;
    m_pFadeLayer->setOpacity(static_cast<Byte>(std::lround(cover * 255.0f)));
}

std::string TransitionFade::describe() const {
    return TransitionScene::describe() + (m_bShowingInScene ? " showing=in" : " showing=out");
}

} // namespace engine
