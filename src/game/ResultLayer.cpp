#include "game/ResultLayer.h"

#include "game/ResultNode.h"

bool ResultLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    m_pQueue = engine::Array::create();
    return true;
}

void ResultLayer::showResult(bool autoPlay) {
    m_bAutoPlay = autoPlay;
}
void ResultLayer::showNextResult() {
    finish();
}
void ResultLayer::hiddenResult() {}
void ResultLayer::finish() {
    if (!m_bFinish) {
        m_bFinish = true;
        if (m_pDelegate) {
            m_pDelegate->resultLayerDidFinsished(this);
        }
    }
}
void ResultLayer::getBonusReward(ResultNode* node) {
    (void)node;
}
void ResultLayer::getScatterReward(ResultNode* node) {
    (void)node;
}
bool ResultLayer::isBonusAndScatterRewardDone() const {
    return true;
}
bool ResultLayer::isMiniGameShowDone() const {
    return true;
}
int ResultLayer::getQueueCount() const {
    return m_pQueue ? static_cast<int>(m_pQueue->count()) : 0;
}
ResultNode* ResultLayer::getQueueNode(int index) const {
    return m_pQueue && index >= 0
               ? static_cast<ResultNode*>(m_pQueue->objectAtIndex(static_cast<std::size_t>(index)))
               : nullptr;
}
