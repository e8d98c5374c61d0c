#include "game/PayLineNode.h"

PayLineNode* PayLineNode::createWithType(int) {
    return nullptr;
}

bool PayLineNode::initWithType(int payLineType) {
    m_nPayLineType = payLineType;
    return false;
}
