#pragma once

#include "game/WinNodeDelegate.h"
#include "ui/AnimateLabelDelegate.h"

#include "engine/runtime/Node.h"

class AnimateLabel;

namespace engine {
class Armature;
class Sprite;
} // namespace engine

// The small banner with the amount of a won spin below the big-win tiers. Made hidden; each
// `updateWinNode` shows it for the current win and tells the delegate 1.7 s later.
class WinNode : public engine::Node, public AnimateLabelDelegate {
public:
    // Made and initialised; null when init fails.
    static WinNode* create();
    // Loads the banner's armature file; `init` builds the banner.
    WinNode();
    bool init() override;

    virtual WinNodeDelegate* getDelegate() const { return m_pDelegate; }
    virtual void setDelegate(WinNodeDelegate* delegate) { m_pDelegate = delegate; }

    void updateWinNode();
    void updateWinLabel();
    // Hidden at once; the delegate hears nothing of the banner on show.
    void hiddenWinNode();
    void effectSpriteShowActionDone();
    void dismissSprite();
    void didFinished();

    engine::Sprite* getPlate() const { return m_pPlate; }
    AnimateLabel* getCountLabel() const { return m_pCountLabel; }
    engine::Armature* getArmature() const { return m_pArmature; }

private:
    WinNodeDelegate* m_pDelegate = nullptr;
    engine::Sprite* m_pPlate = nullptr;
    AnimateLabel* m_pCountLabel = nullptr;
    engine::Armature* m_pArmature = nullptr;
};
