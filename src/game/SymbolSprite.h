#pragma once

#include "engine/runtime/Node.h"

namespace engine {
class Sprite;
}

// The picture of one reel cell: a node of the cell's size with the symbol's frame
// "Symbol/Symbol_<type>.png" centred in it.
class SymbolSprite : public engine::Node {
public:
    // Null for a type outside 1 to 12 or a frame the cache does not hold.
    static SymbolSprite* createWithSymbolType(int symbolType);
    virtual bool initWithSymbolType(int symbolType);

    virtual int getSymbolType() const { return m_nSymbolType; }
    // Stores the type only; the picture stays.
    virtual void setSymbolType(int symbolType) { m_nSymbolType = symbolType; }
    // Shows the frame of the new type; a missing frame keeps the old picture.
    void updateSymbolType(int symbolType);

    engine::Sprite* getPicture() const { return m_pPicture; }
    // Children in the order they were added, without the draw-order list (every child of a
    // cell has z 0), so a spinning reel visits its cells without allocating.
    void visit() override;
    std::string describe() const override;

protected:
    SymbolSprite() = default;

private:
    int m_nSymbolType = 0;
    engine::Sprite* m_pPicture = nullptr;
};

namespace symbolsprite {
// "Symbol/Symbol_<type>.png".
std::string frameName(int symbolType);
// Visits the node's children in their order of addition; for nodes whose children all
// have one z order.
void visitInOrder(engine::Node* node);
} // namespace symbolsprite
