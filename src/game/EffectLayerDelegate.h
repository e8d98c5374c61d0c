#pragma once

// Hears a big-win celebration: its shadow and particles, and its end.
class EffectLayerDelegate {
public:
    virtual ~EffectLayerDelegate() = default;
    // The celebration has ended; the layer removes itself next.
    virtual void effectLayerDidFinished() {}
    virtual void effectLayerShowEffectParticle() {}
    virtual void effectLayerHiddenEffectParticle() {}
    virtual void effectLayerShowShadowLayer() {}
    virtual void effectLayerHiddenShadowLayer(bool animated) { (void)animated; }
};
