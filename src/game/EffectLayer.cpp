#include "game/EffectLayer.h"

EffectLayer* EffectLayer::createWithType(EffectType type, EffectLayerDelegate* delegate) {
    auto* layer = new EffectLayer();
    layer->initWithType(type, delegate);
    return engine::autoreleased(layer);
}

bool EffectLayer::initWithType(EffectType type, EffectLayerDelegate* delegate) {
    engine::Layer::init();
    m_pDelegate = delegate;
    m_eType = type;
    return true;
}

void EffectLayer::updateWinCount() {}
void EffectLayer::playSound() {}
void EffectLayer::dismiss() {}
void EffectLayer::dismissActionDone() {}
void EffectLayer::showEndAnimition(const char*, engine::Armature*) {}
void EffectLayer::movementEventCallFunc(engine::Armature*, engine::MovementEventType, const char*) {}
void EffectLayer::showEffectParticle() {}
void EffectLayer::hiddenEffectParticle() {}
void EffectLayer::showEffectShadowLayer() {}
void EffectLayer::hiddenEffectShadowLayer(bool) {}
