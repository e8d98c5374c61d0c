#pragma once

#include "bonus/MiniGameAlert.h"

#include "engine/base/Ref.h"

namespace engine {
class Array;
} // namespace engine
class LuckyCoinMenuItem;
class QXLabelBMFont;

// Machine 4's lucky coins: a board of face-down coins a level, turned one at a time until two
// face-up coins share the value just turned. A matched prize ends the game with that value as
// the score, a matched level-up coin lays the next, bigger board, a matched 0 lays the same one
// again. A board that runs out of coins without a match, or a level-up past the last board,
// ends the game with no prize.
class MiniGameAlert_4 : public MiniGameAlert {
public:
    static MiniGameAlert_4* create();

    static constexpr int kLevelCount = 3;
    static constexpr int kMatchCount = 2;
    static constexpr float kBoardSeconds = 3;
    static constexpr engine::Byte kDimmedOpacity = 128;

    bool initWithBackgroundNode(engine::Node* picture) override;
    void load() override;
    void unload() override;
    bool createView() override;

    void okMenuItemAction(engine::Object* sender) override;
    void createCoinMenuItem();
    void updateRewardInfo();
    void coinMenuItemAction(engine::Object* sender);
    void checkResult();

    // The range of prizes shown for a level; 0 to 0 past the last level.
    static void levelRange(int level, int& low, int& high);

    int getLevel() const { return m_nLevel; }
    int getLastPick() const { return m_nLastPick; }
    bool isEnded() const { return m_bEnded; }
    engine::Array* getCoins() const { return m_pCoins; }
    LuckyCoinMenuItem* coinAt(int index) const;
    QXLabelBMFont* getLevelInfoLabel() const { return m_pLevelInfoLabel; }

protected:
    MiniGameAlert_4() = default;

private:
    // The board of the current level; null when the play holds none.
    engine::Array* currentBoard() const;
    // Stops the picks; the result popup follows after the delay.
    void endGame(float delay);

    engine::Ref<QXLabelBMFont> m_pLevelInfoLabel;
    engine::Ref<engine::Array> m_pCoins;
    int m_nLevel = 1;
    int m_nLastPick = 0;
    bool m_bEnded = false;
};
