#pragma once

#include "game/LevelUpAlertDelegate.h"
#include "ui/AlertBase.h"

class AnimateLabel;

namespace engine {
class Menu;
} // namespace engine

// The popup of a new level: it pays the level bonus, shows the bet the level opens and, when
// the level unlocked a machine, turns to a page that offers to play it. The bonus is paid once:
// at the end of the pop, or on the way out if the alert goes before that (a button, the back
// key, or Play).
class LevelUpAlert : public AlertBase {
public:
    static constexpr int kOkButtonTag = 1;
    static constexpr int kPlayButtonTag = 2;
    static constexpr int kLaterButtonTag = 3;
    static constexpr int kLevelLabelTag = 4;
    static constexpr int kBetPlateTag = 5;
    static constexpr int kBetLabelTag = 6;
    static constexpr int kFireworkTag = 7;
    static constexpr int kCoinTag = 8;

    static LevelUpAlert* create();

    bool initWithBackgroundNode(engine::Node* picture) override;
    void load() override;
    void unload() override;
    bool createView() override;
    // Plays the level-up sound.
    void onEnterTransitionDidFinish() override;
    // Fireworks, the bonus paid, then the coins fly to the balance.
    void showActionDone() override;
    using AlertBase::dismiss;
    // Pays the bonus first when it is still owed.
    void dismiss(bool animated) override;
    // The pages' buttons go with the alert's own.
    void setEnabled(bool enabled) override;
    // Nothing once Play has been chosen.
    void keyBackClicked() override;

    // Dismisses, or turns to the unlock page when the level unlocked a machine.
    void okMenuItemAction(engine::Object* sender);
    // Settles what is owed (the bonus, then the scene's pending spin through the delegate and
    // the machine scene below), then replaces the scene by the unlocked machine.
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
    engine::Menu* getLevelMenu() const { return m_pLevelMenu; }
    engine::Menu* getUnlockMenu() const { return m_pUnlockMenu; }
    AnimateLabel* getRewardLabel() const { return m_pRewardLabel; }

protected:
    LevelUpAlert() = default;

private:
    engine::Node* m_pLevelPage = nullptr;
    engine::Node* m_pUnlockPage = nullptr;
    engine::Menu* m_pLevelMenu = nullptr;
    engine::Menu* m_pUnlockMenu = nullptr;
    AnimateLabel* m_pRewardLabel = nullptr;
    LevelUpAlertDelegate* m_pLevelUpDelegate = nullptr;
    bool m_bBonusPaid = false;
    bool m_bPageTurned = false;
    bool m_bLeaving = false;
};
