#pragma once

#include "bonus/MiniGameAlert.h"

#include "engine/base/Ref.h"

namespace engine {
class MenuItemSprite;
class Node;
} // namespace engine
class AnimateLabel;
class QXLabelSpriteFrame;

// Machine 3's card pick: fifteen cards face down; a number card adds its value, the second
// joker ends the game. A board with fewer than two jokers ends when its last card is turned.
class MiniGameAlert_3 : public MiniGameAlert {
public:
    static MiniGameAlert_3* create();

    static constexpr int kCardCount = 15;
    static constexpr int kJokersToEnd = 2;

    void load() override;
    void unload() override;
    bool createView() override;

    void okMenuItemAction(engine::Object* sender) override;
    void cardMenuItemAction(engine::Object* sender);
    void showOtherCard();
    void updateScoreLabel();

    int getJokersFound() const { return m_nJokersFound; }
    bool isEnded() const { return m_bEnded; }
    AnimateLabel* getScoreLabel() const { return m_pScoreLabel; }
    QXLabelSpriteFrame* getJokerLabel() const { return m_pJokerLabel; }

protected:
    MiniGameAlert_3() = default;

private:
    // Stops the picks and runs the reveal and the result popup.
    void endGame();
    bool anyCardLeft() const;

    engine::Ref<AnimateLabel> m_pScoreLabel;
    engine::Ref<QXLabelSpriteFrame> m_pJokerLabel;
    int m_nJokersFound = 0;
    bool m_bEnded = false;
};
