#pragma once

#include "game/EffectLayerDelegate.h"
#include "ui/AnimateLabelDelegate.h"

#include "engine/runtime/ArmatureAnimation.h"
#include "engine/runtime/Layer.h"

class AnimateLabel;

namespace engine {
class Armature;
class Sprite;
} // namespace engine

enum EffectType : int {
    kEffectTypeBigWin = 1,
    kEffectTypeMegaWin = 2,
    kEffectTypeSuperWin = 3,
    kEffectTypeFiveOfAKind = 4,
};

// The full-screen celebration of a big, mega or super win with the amount counting up, or of
// five of a kind. It tells its delegate when it is over and removes itself.
class EffectLayer : public engine::Layer, public AnimateLabelDelegate {
public:
    static EffectLayer* createWithType(EffectType type, EffectLayerDelegate* delegate);
    virtual bool initWithType(EffectType type, EffectLayerDelegate* delegate);

    virtual EffectLayerDelegate* getDelegate() const { return m_pDelegate; }
    EffectType getType() const { return m_eType; }
    long long getWinCount() const { return m_llWinCount; }
    // Seconds the amount counts.
    float getCountDuration() const { return m_fCountDuration; }

    void updateWinCount();
    void playSound();
    void dismiss();
    void dismissActionDone();
    void showEndAnimition(const char* movement, engine::Armature* armature);
    void movementEventCallFunc(engine::Armature* armature, engine::MovementEventType type,
                               const char* movement);

    void showEffectParticle();
    void hiddenEffectParticle();
    void showEffectShadowLayer();
    void hiddenEffectShadowLayer(bool animated);

    engine::Node* getContainer() const { return m_pContainer; }
    engine::Sprite* getPlate() const { return m_pPlate; }
    AnimateLabel* getCountLabel() const { return m_pCountLabel; }
    engine::Armature* getArmature() const { return m_pArmature; }

protected:
    EffectLayer() = default;

private:
    // Hides the shadow and particles and ends on the next frame.
    void endAtOnce();

    EffectLayerDelegate* m_pDelegate = nullptr;
    EffectType m_eType = kEffectTypeBigWin;
    long long m_llWinCount = 0;
    float m_fCountDuration = 0;
    // Children, owned by the scene graph.
    engine::Node* m_pContainer = nullptr;
    engine::Sprite* m_pPlate = nullptr;
    AnimateLabel* m_pCountLabel = nullptr;
    engine::Armature* m_pArmature = nullptr;
    bool m_bFinished = false;
    bool m_bShadowShown = false;
    bool m_bParticleShown = false;
};
