/*
 * Keeps a cell's selected background in step with its selection flag and its size, whether the
 * background is set before or after the flag changes.
 */
#include "ui/QXTableLayerCell.h"

#include "engine/runtime/Actions.h"

namespace qorvex {

QXTableLayerCell* QXTableLayerCell::create(const char* reuseIdentifier) {
    QXTableLayerCell* cell = new QXTableLayerCell();
    return engine::autoreleasedIf(cell, cell->init(reuseIdentifier));
}

QXTableLayerCell::~QXTableLayerCell() = default;

bool QXTableLayerCell::init(const char* reuseIdentifier) {
    if (!Node::init()) {
        return false;
    }
    m_pReuseIdentifier = engine::String::create(reuseIdentifier ? reuseIdentifier : "");
    return true;
}

const std::string& QXTableLayerCell::getReuseIdentifier() const {
    // Static, since the reference returned has to outlive the call.
    static const std::string s_none;
    return m_pReuseIdentifier ? m_pReuseIdentifier->getString() : s_none;
}

void QXTableLayerCell::setSelected(bool selected, bool animated) {
    m_bSelected = selected;
    if (!m_pSelectedBGNode) {
        return;
    }
    // A fade still running would go on changing the opacity set below.
    m_pSelectedBGNode->stopAllActions();
    if (animated) {
        m_pSelectedBGNode->runAction(
            selected ? static_cast<engine::Action*>(engine::FadeIn::create(kSelectFadeSeconds))
                     : engine::FadeOut::create(kSelectFadeSeconds));
    } else {
        m_pSelectedBGNode->setOpacity(selected ? 255 : 0);
    }
}

// Null only takes the old background away. A new one is not sized here; it gets the cell's size at
// the next setContentSize, which the table calls when it places the cell.
void QXTableLayerCell::setSelectedBGNode(engine::Node* node) {
    if (node == m_pSelectedBGNode) {
        return;
    }
    if (m_pSelectedBGNode) {
        // Done while the member still holds the old node, since the assignment below may release
        // it.
        m_pSelectedBGNode->removeFromParentAndCleanup(true);
    }
    m_pSelectedBGNode = node;
    if (node) {
        node->setAnchorPoint(engine::Point());
        node->setPosition(engine::Point());
        node->setOpacity(m_bSelected ? 255 : 0);
        addChild(node, kSelectedBackgroundZ);
    }
}

void QXTableLayerCell::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    if (m_pSelectedBGNode) {
        m_pSelectedBGNode->setContentSize(size);
    }
}

} // namespace qorvex
