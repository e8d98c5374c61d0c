#pragma once

#include "ui/AlertBase.h"

// What each triple of the mini slots pays: ten cells, 000 to 999, each with its table value
// (a spin pays that value x 1000 coins).
class MiniSlotsPayTableAlert : public AlertBase {
public:
    // Null on failure.
    static MiniSlotsPayTableAlert* create();

    void load() override;
    void unload() override;
    bool createView() override;
    void closeMenuItemAction(engine::Object* sender);

    static constexpr int kCloseTag = 1;
    // Cells are tagged kCellTag + digit.
    static constexpr int kCellTag = 100;
    // In a cell: the triple and the reward labels.
    static constexpr int kTripleLabelTag = 1;
    static constexpr int kRewardLabelTag = 2;

protected:
    MiniSlotsPayTableAlert() = default;
};
