#pragma once

class AnimateLabel;

// Told when a counting label has reached its target.
class AnimateLabelDelegate {
public:
    virtual ~AnimateLabelDelegate() = default;
    virtual void animatedLabelDidUpdated(AnimateLabel* label) { (void)label; }
};
