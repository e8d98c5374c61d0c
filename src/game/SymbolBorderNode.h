#pragma once

#include "game/PayLineSprite.h"

// The coloured frame around one symbol cell, a little inside it: a pay-line path round the
// cell's rectangle, clockwise from its top left corner. Callers centre it on the cell.
class SymbolBorderNode : public PayLineSprite {
public:
    static SymbolBorderNode* createWithBorlderColor(const engine::Color3B& color);
    bool initWithBorlderColor(const engine::Color3B& color);

protected:
    SymbolBorderNode() = default;
};
