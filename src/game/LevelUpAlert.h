#pragma once

#include "game/LevelUpAlertDelegate.h"
#include "ui/AlertBase.h"

class AnimateLabel;

// The popup of a new level: it pays the level bonus, shows the bet the level opens and, when
// the level unlocked a machine, turns to a page that offers to play it. The bonus is paid once,
// at the end of the pop, or on the way out if the alert goes before that.
class LevelUpAlert : public AlertBase {
public:
    static LevelUpAlert* create();

    bool initWithBackgroundNode(engine::Node* picture) override;
    void load() override;
    void unload() override;
    bool createView() override;
    void onEnterTransitionDidFinish() override;
    void showActionDone() override;
    using AlertBase::dismiss;
    // Pays the bonus first when it is still owed.
    void dismiss(bool animated) override;

    void okMenuItemAction(engine::Object* sender);
    void playMenuItemAction(engine::Object* sender);
    void laterMenuItemAction(engine::Object* sender);

    void createParticle();
    void removeParticle(engine::Node* node);
    void runCoinsAction();
    void createCoinSpriteAction();
    void removeSprite(engine::Node* node);

    // Pays the level bonus unless it has been paid.
    void payLevelBonus();
    bool isBonusPaid() const { return m_bBonusPaid; }

    virtual LevelUpAlertDelegate* getLevelUpDelegate() const { return m_pLevelUpDelegate; }
    virtual void setLevelUpDelegate(LevelUpAlertDelegate* delegate) { m_pLevelUpDelegate = delegate; }

    engine::Node* getLevelPage() const { return m_pLevelPage; }
    // Null when the level unlocked no machine.
    engine::Node* getUnlockPage() const { return m_pUnlockPage; }
    AnimateLabel* getRewardLabel() const { return m_pRewardLabel; }

protected:
    LevelUpAlert() = default;

private:
    engine::Node* m_pLevelPage = nullptr;
    engine::Node* m_pUnlockPage = nullptr;
    AnimateLabel* m_pRewardLabel = nullptr;
    LevelUpAlertDelegate* m_pLevelUpDelegate = nullptr;
    bool m_bBonusPaid = false;
};
