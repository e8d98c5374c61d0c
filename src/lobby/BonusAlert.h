#pragma once

#include "ui/AlertBase.h"

#include "engine/base/Ref.h"

#include <vector>

class AnimateLabel;

// The daily wheel's result: how the credited coins were made up (the streak row, the level
// row and their total), closed by Claim. The rows' streak day and level are those of the
// moment the alert is built; the amounts are filled in from the last wheel draw when it is
// shown, and never count up.
class BonusAlert : public AlertBase {
public:
    // The flag is not used.
    static BonusAlert* create(bool flag);

    bool createView() override;
    void unload() override;
    // Fills in the three amounts, then shows the alert.
    void showInNode(engine::Node* node, bool animated) override;
    using AlertBase::showInNode;
    // Claim: dismissed at once; the delegate takes the player on.
    void onCloseCallback(engine::Object* sender);
    // The back key does nothing while the alert is up.
    void keyBackClicked() override {}

    static constexpr int kClaimButtonTag = 21;
    enum CoinRow { kStreakRow = 0, kLevelRow = 1, kTotalRow = 2 };
    // The coins label of a row; null for another index.
    AnimateLabel* getCoinsLabel(int row) const;
    AnimateLabel* getStreakDayLabel() const { return m_pStreakDayLabel; }
    AnimateLabel* getLevelLabel() const { return m_pLevelLabel; }
    AnimateLabel* getMultiplierLabel(int row) const;

protected:
    BonusAlert() = default;

private:
    // One value row at the art height y; answers its coins label.
    AnimateLabel* createRow(int row, float y);
    // A coin icon and the coins label of a row at the height y.
    AnimateLabel* createCoins(float y);

    std::vector<engine::Ref<engine::Node>> m_coinLabels;
    engine::Ref<AnimateLabel> m_pStreakDayLabel;
    engine::Ref<AnimateLabel> m_pLevelLabel;
    engine::Ref<AnimateLabel> m_multiplierLabels[2];
    engine::Point m_contentOffset;
    // The rows' holder, shrunk to the alert's width.
    engine::Ref<engine::Node> m_pRows;
};
