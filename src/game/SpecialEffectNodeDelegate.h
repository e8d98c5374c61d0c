#pragma once

class SpecialEffectNode;

// Hears the end of a bonus-game or free-spin banner.
class SpecialEffectNodeDelegate {
public:
    virtual void specialEffectNodeDidFinish(SpecialEffectNode* node) { (void)node; }

protected:
    ~SpecialEffectNodeDelegate() = default;
};
