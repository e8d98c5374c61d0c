#pragma once

#include "game/SpecialEffectNodeDelegate.h"

#include "engine/runtime/Node.h"

class AnimateLabel;

namespace engine {
class Armature;
class LayerColor;
} // namespace engine

enum SpecialEffectNodeType : int {
    kSpecialEffectNodeTypeBonusGame = 1,
    kSpecialEffectNodeTypeFreeSpins = 2,
};

// The banner that announces the bonus game or the free spins of a scatter win, over a dimmed
// screen; it tells its delegate when it has gone and removes itself.
class SpecialEffectNode : public engine::Node {
public:
    static SpecialEffectNode* createWithType(SpecialEffectNodeType type);
    virtual bool initWithType(SpecialEffectNodeType type);

    virtual SpecialEffectNodeDelegate* getDelegate() const { return m_pDelegate; }
    virtual void setDelegate(SpecialEffectNodeDelegate* delegate) { m_pDelegate = delegate; }
    virtual SpecialEffectNodeType getType() const { return m_eType; }
    virtual void setType(SpecialEffectNodeType type) { m_eType = type; }

    void dismiss();
    void dismissActionDone();

    engine::LayerColor* getShadow() const { return m_pShadow; }
    engine::Node* getContainer() const { return m_pContainer; }
    engine::Armature* getArmature() const { return m_pArmature; }
    // The free-spin count; null on the bonus banner.
    AnimateLabel* getCountLabel() const { return m_pCountLabel; }

protected:
    SpecialEffectNode() = default;

private:
    SpecialEffectNodeDelegate* m_pDelegate = nullptr;
    SpecialEffectNodeType m_eType = kSpecialEffectNodeTypeBonusGame;
    engine::LayerColor* m_pShadow = nullptr;
    engine::Node* m_pContainer = nullptr;
    engine::Armature* m_pArmature = nullptr;
    AnimateLabel* m_pCountLabel = nullptr;
    bool m_bDismissing = false;
    bool m_bFinished = false;
};
