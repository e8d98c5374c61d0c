#pragma once

#include "bonus/MiniGameAlert.h"

#include "engine/base/Ref.h"

namespace engine {
class MenuItemSprite;
class Node;
} // namespace engine
class AnimateLabel;
class ShellMenuItem;

// Machine 2's shell game: four rows of seven shells climbed from the bottom, one pick a row.
// Coins add their value, the pearl adds every coin shell of its row, the crab ends the game;
// the game also ends after the top row.
class MiniGameAlert_2 : public MiniGameAlert {
public:
    static MiniGameAlert_2* create();

    static constexpr int kRowCount = 4;
    static constexpr int kShellsPerRow = 7;
    static constexpr int kShellTagBase = 10;
    static constexpr int kDimmedOpacity = 102;

    void load() override;
    void unload() override;
    bool createView() override;

    void okMenuItemAction(engine::Object* sender) override;
    void shellMenuItemAction(engine::Object* sender);
    void openShell(ShellMenuItem* shell, bool countIt);
    void openOtherShell();
    void enableNextRowShell();
    void updateScoreLabel();

    ShellMenuItem* shellAt(int index) const;
    int getCurrentRow() const { return m_nCurrentRow; }
    bool isEnded() const { return m_bEnded; }
    AnimateLabel* getScoreLabel() const { return m_pScoreLabel; }

protected:
    MiniGameAlert_2() = default;
    AlertBase* createResultAlert() override;

private:
    engine::Ref<AnimateLabel> m_pScoreLabel;
    engine::Ref<engine::Node> m_pRowHighlight;
    int m_nCurrentRow = 0;
    int m_nPickedColumn = 0;
    bool m_bPearlPicked = false;
    bool m_bEnded = false;
    float m_fRowStep = 0;
};
