#include "bonus/CardNode.h"

CardNode* CardNode::createWithType(CardType type, bool faceUp) {
    CardNode* card = new CardNode();
    if (!card->initWithType(type, faceUp)) {
        card->release();
        return nullptr;
    }
    return engine::autoreleased(card);
}
bool CardNode::initWithType(CardType type, bool faceUp) {
    m_eCardType = type;
    m_bFaceUp = faceUp;
    return engine::Node::init();
}
bool CardNode::overturn() {
    m_bFaceUp = true;
    return true;
}
