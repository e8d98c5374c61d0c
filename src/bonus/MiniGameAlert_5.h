#pragma once

#include "bonus/MiniGameAlert.h"

#include "engine/base/Ref.h"

#include <vector>

namespace engine {
class Dictionary;
class Sprite;
} // namespace engine
class MenuItemSpriteExt;
class QXLabelSpriteFrame;

// Machine 5's higher or lower: from a digit of 2 to 8 the player guesses whether the next digit
// (1 to 9) is higher or lower. After twelve flashing digits the new one settles: a right guess,
// or an equal digit, climbs one step of the eight-step prize ladder; a wrong one ends the game.
// The top step ends it too. The score is always the prize of the step reached.
class MiniGameAlert_5 : public MiniGameAlert {
public:
    static MiniGameAlert_5* create();

    static constexpr int kTopStep = 7;
    static constexpr int kFlashCount = 12;
    static constexpr int kLowerButtonTag = 201;
    static constexpr int kHigherButtonTag = 202;
    static constexpr int kDigitTag = 300;

    void load() override;
    void unload() override;
    bool createView() override;

    void okMenuItemAction(engine::Object* sender) override;
    MenuItemSpriteExt* createBetMenuItem(bool higher);
    void betMenuItemAction(engine::Object* sender);
    void randomNumber();
    void randomNumberDone();
    void updateBetMenuItem();
    void updateReward();
    void updateRewardLabel();

    // The prize of a step in multiples of the total bet; 0 past the ladder.
    int ladderPrize(int step) const;
    // Whether the settled digit loses the guess: below the current one after higher, above it
    // after lower. An equal digit never loses.
    static bool isWrongGuess(bool guessedHigher, int current, int next);
    // How many times faster than normal a flash runs, by the flashes shown before it.
    static float flashSpeed(int flashCount);

    int getCurrentDigit() const { return m_nCurrentDigit; }
    int getStep() const { return m_nStep; }
    int getFlashCount() const { return m_nFlashCount; }
    bool isEnded() const { return m_bEnded; }
    MenuItemSpriteExt* getLowerButton() const { return m_pLowerButton; }
    MenuItemSpriteExt* getHigherButton() const { return m_pHigherButton; }
    engine::Sprite* getMarker() const { return m_pMarker; }
    engine::Node* normalLabel(int step) const;
    engine::Node* highlightedLabel(int step) const;

protected:
    MiniGameAlert_5() = default;

private:
    // The y of a step's label and of the marker on it, in the ladder frame.
    float stepY(int step) const;
    QXLabelSpriteFrame* digitLabel(int digit) const;

    engine::Ref<QXLabelSpriteFrame> m_pCurrentLabel;
    engine::Ref<QXLabelSpriteFrame> m_pPreviousLabel;
    engine::Ref<MenuItemSpriteExt> m_pHigherButton;
    engine::Ref<MenuItemSpriteExt> m_pLowerButton;
    engine::Ref<engine::Sprite> m_pNumberPanel;
    engine::Ref<engine::Sprite> m_pLadderFrame;
    engine::Ref<engine::Sprite> m_pMarker;
    engine::Ref<engine::Dictionary> m_pNormalLabels;
    engine::Ref<engine::Dictionary> m_pHighlightedLabels;
    std::vector<int> m_ladder;
    int m_nCurrentDigit = 1;
    int m_nStep = 0;
    int m_nFlashCount = 0;
    bool m_bGuessedHigher = false;
    bool m_bEnded = false;
};
