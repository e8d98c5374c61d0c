#pragma once

#include "engine/runtime/Node.h"

namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine

class QXLabelSpriteFrame;

// The player's level on a plate at the left end of the experience bar, with the bar's
// percentage. Its holder refreshes it.
class LevelNode : public engine::Node {
public:
    static LevelNode* create();
    bool init() override;

    void updateLevelLabel();
    // The bar grows to the progress in 0.5 s; the percentage shows it at once.
    void updateLevelProgerss();
    // The experience bar.
    engine::ProgressTimer* getLevelProgress() const { return m_pLevelProgress; }

    QXLabelSpriteFrame* getLevelLabel() const { return m_pLevelLabel; }
    QXLabelSpriteFrame* getPercentLabel() const { return m_pPercentLabel; }

protected:
    LevelNode() = default;

private:
    engine::ProgressTimer* m_pLevelProgress = nullptr;
    QXLabelSpriteFrame* m_pLevelLabel = nullptr;
    engine::Sprite* m_pBackground = nullptr;
    QXLabelSpriteFrame* m_pPercentLabel = nullptr;
};
