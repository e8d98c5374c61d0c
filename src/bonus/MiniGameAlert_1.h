#pragma once

#include "bonus/MiniGameAlert.h"

#include "engine/base/Ref.h"

namespace engine {
class MenuItemSprite;
class Node;
} // namespace engine
class AnimateLabel;
class QXLabelSpriteFrame;

// Machine 1's box pick: nine boxes, three picks; each opened box adds its value (at least 1).
class MiniGameAlert_1 : public MiniGameAlert {
public:
    static MiniGameAlert_1* create();

    static constexpr int kBoxCount = 9;
    static constexpr int kStartBoxTag = 101;
    static constexpr int kBubbleZOrder = 20;

    void load() override;
    void unload() override;
    bool createView() override;

    void okMenuItemAction(engine::Object* sender) override;
    void boxMenuItemAction(engine::Object* sender);
    void showOtherBox();

    // The counted value of a box: its value, at least 1.
    static int countedValue(int value) { return value >= 1 ? value : 1; }

    QXLabelSpriteFrame* getChancesLabel() const { return m_pChancesLabel; }
    AnimateLabel* getScoreLabel() const { return m_pScoreLabel; }

protected:
    MiniGameAlert_1() = default;

private:
    engine::Node* rewardBubble(int value) const;

    engine::Ref<engine::MenuItemSprite> m_pStartBox;
    engine::Ref<QXLabelSpriteFrame> m_pChancesLabel;
    engine::Ref<AnimateLabel> m_pScoreLabel;
};
