#pragma once

#include "engine/runtime/LayerColor.h"

// One pay line as a small 5 x 3 grid with the line's cells in its colour.
class PayLineNode : public engine::LayerColor {
public:
    // Null when the current machine has no such line.
    static PayLineNode* createWithType(int payLineType);
    virtual bool initWithType(int payLineType);

    int getPayLineType() const { return m_nPayLineType; }

protected:
    PayLineNode() = default;

private:
    int m_nPayLineType = 0;
};
