/*
 * Queues the result nodes of one spin and steps through them on a timer. showResult fills the
 * queue, and each showNextResult ends the current show, starts the next one and schedules a
 * callback for when its time is up. That callback either moves on or first hands over a bonus or
 * scatter reward that is still open. After the last node the delegate hears of the finish once;
 * then auto play clears the layer, while manual play starts again from the first node. The step
 * timers are actions of the layer itself, so stopAllActions cancels the pending one.
 */
#include "game/ResultLayer.h"

#include "game/BonusResultNode.h"
#include "game/PayLineResultNode.h"
#include "game/ScatterResultNode.h"
#include "game/SymbolResultNode.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/PayLineResult.h"
#include "slots/Slots.h"
#include "slots/SpinResult.h"

#include "engine/base/Dictionary.h"
#include "engine/runtime/Actions.h"

#include <cmath>

namespace {

GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

} // namespace

bool ResultLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    m_pQueue = engine::Array::create();
    return true;
}

// Appends to the queue without emptying it, so hiddenResult has to come between two spins. Without
// a spin result only the auto-play flag changes. The index of -1 makes the first showNextResult
// start at entry 0.
void ResultLayer::showResult(bool autoPlay) {
    m_bAutoPlay = autoPlay;
    SpinResult* result = player()->getSpinResult();
    if (!result) {
        return;
    }
    m_pCurrentNode = nullptr;
    m_nCurrentIndex = -1;
    m_bFinish = false;

    ReelSprite* a = m_pReels[0];
    ReelSprite* b = m_pReels[1];
    ReelSprite* c = m_pReels[2];
    ReelSprite* d = m_pReels[3];
    ReelSprite* e = m_pReels[4];
    // Nodes wait hidden in the queue and as children of the layer. A null from a factory is
    // dropped, so the queue holds no gaps.
    auto enqueue = [this](ResultNode* node) {
        if (!node) {
            return;
        }
        node->setAnchorPoint(engine::Point(0.0f, 0.0f));
        node->setPosition(0.0f, 0.0f);
        node->setVisible(false);
        addChild(node, 0);
        m_pQueue->addObject(node);
    };
    if (result->getBonusResult()) {
        enqueue(BonusResultNode::createWithBonusResult(result->getBonusResult(), a, b, c, d, e));
    }
    if (result->getScatterResult()) {
        enqueue(ScatterResultNode::createWithScatterResult(result->getScatterResult(), a, b, c, d, e));
    }
    engine::Ref<PayLineResultNode> lines = engine::Ref<PayLineResultNode>::adopt(new PayLineResultNode());
    if (lines->init()) {
        // Must be read before the lines node is added, since afterwards the queue is never empty.
        const bool first = m_pQueue->empty();
        enqueue(lines);
        if (first) {
            // Shown from now on; its own entry starts the line effects.
            lines->setVisible(true);
            m_pCurrentNode = lines.get();
            // Counts entry 0 as already shown, so the next step goes to entry 1, or ends the pass
            // if the lines node is alone.
            m_nCurrentIndex = 0;
        }
    }
    if (!autoPlay && result->getPayLineResultDic()) {
        for (const engine::Dictionary::Entry& entry : *result->getPayLineResultDic()) {
            enqueue(SymbolResultNode::createWithPayLineResult(
                dynamic_cast<PayLineResult*>(entry.object.get()), a, b, c, d, e));
        }
    }
}

void ResultLayer::showNextResult() {
    const int count = getQueueCount();
    if (count == 0) {
        finish();
        return;
    }
    // The pass ends when a step is asked for after the last node, not when that node starts. With
    // 4 entries, the call at index 3 finishes, and in manual play goes on to (3 + 1) % 4 = 0.
    if (m_nCurrentIndex == count - 1) {
        finish();
        if (m_bAutoPlay) {
            hiddenResult();
            return;
        }
    }
    const int index = (m_nCurrentIndex + 1) % count;
    if (index < 0 || index >= count) {
        return;
    }
    m_nCurrentIndex = index;
    if (m_pCurrentNode) {
        // The old show ends before the new one starts, because both may cover the same reel
        // symbols: ending it later would show symbols the new node has just hidden.
        m_pCurrentNode->showActionDone();
        m_pCurrentNode = nullptr;
    }
    ResultNode* node = getQueueNode(index);
    float seconds = node->startShowAction();
    // Set before the delegate is called, so that the comparison after the call can detect a
    // cleared layer.
    m_pCurrentNode = node;
    if (m_pDelegate) {
        m_pDelegate->resultLayerDidShowNextResult(this, node);
    }
    // The delegate may have cleared the layer meanwhile.
    if (m_pCurrentNode.get() != node) {
        return;
    }
    // Leaves at most one step pending, even if showNextResult is called by hand before the timer
    // is due.
    stopAllActions();
    // Written as a negation so that NaN also falls back to 3 s, as zero, negative and infinite
    // lengths do.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        seconds = 3.0f;
    }
    // The reference held by the callback keeps the node alive until the timer fires.
    engine::Ref<ResultNode> shown = node;
    engine::FiniteTimeAction* next = engine::CallFunc::create([this, shown]() {
        // An open bonus schedules no further step, so the cycle rests until showNextResult is
        // called from outside. On later passes the flag is set and the node is simply shown.
        if (BonusResultNode* bonus = dynamic_cast<BonusResultNode*>(shown.get());
            bonus && !bonus->isGotBonus()) {
            getBonusReward(bonus);
        } else if (ScatterResultNode* scatter = dynamic_cast<ScatterResultNode*>(shown.get());
                   scatter && !scatter->isGotBonus()) {
            getScatterReward(scatter);
        } else {
            showNextResult();
        }
    });
    runAction(engine::Sequence::create({engine::DelayTime::create(seconds), next}));
}

// The nodes must end their shows before they are removed, as they are what restores the reel
// symbols. The finish flag is left alone, and the delegate is not told.
void ResultLayer::hiddenResult() {
    stopAllActions();
    if (m_pCurrentNode) {
        m_pCurrentNode->showActionDone();
        m_pCurrentNode = nullptr;
    }
    // Every reel symbol covered by a node is shown again.
    for (int i = 0; i < getQueueCount(); ++i) {
        getQueueNode(i)->showActionDone();
    }
    removeAllChildrenWithCleanup(true);
    m_pQueue->removeAllObjects();
    m_nCurrentIndex = -1;
}

void ResultLayer::finish() {
    if (m_bFinish) {
        return;
    }
    // Set before the delegate is told, so a nested call returns at once.
    m_bFinish = true;
    if (m_pDelegate) {
        m_pDelegate->resultLayerDidFinsished(this);
    }
}

void ResultLayer::getBonusReward(ResultNode* node) {
    BonusResultNode* bonus = dynamic_cast<BonusResultNode*>(node);
    if (!bonus) {
        return;
    }
    // Marked before the delegate call, so isMiniGameShowDone no longer counts this node as open
    // when the delegate asks.
    bonus->markGotBonus();
    if (m_pDelegate) {
        Slots* slots = player()->getCurrentSlots();
        m_pDelegate->resultLayerDidGetBonusReward(this, slots ? slots->getSlotsType() : 0);
    }
}

void ResultLayer::getScatterReward(ResultNode* node) {
    ScatterResultNode* scatter = dynamic_cast<ScatterResultNode*>(node);
    if (!scatter) {
        return;
    }
    scatter->markGotBonus();
    // Credited and saved before the delegate is told, so it can read the new count. The mark above
    // keeps later passes from crediting it again.
    player()->freeSpin(scatter->getFreeSpinCount());
    DataSource::sharedDataSource()->saveDataSource();
    if (m_pDelegate) {
        m_pDelegate->resultLayerDidGetScatterReward(this);
    }
    // Unlike the bonus, the scatter goes on by itself, 5 s after the reward.
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(5.0f), engine::CallFunc::create([this]() { showNextResult(); })}));
}

// True for an empty queue as well.
bool ResultLayer::isBonusAndScatterRewardDone() const {
    for (int i = 0; i < getQueueCount(); ++i) {
        if (const RewardResultNode* reward = dynamic_cast<const RewardResultNode*>(getQueueNode(i))) {
            if (!reward->isGotBonus()) {
                return false;
            }
        }
    }
    return true;
}

// Looks at bonus nodes only; a scatter that is still open does not hold it back.
bool ResultLayer::isMiniGameShowDone() const {
    for (int i = 0; i < getQueueCount(); ++i) {
        if (const BonusResultNode* bonus = dynamic_cast<const BonusResultNode*>(getQueueNode(i))) {
            if (!bonus->isGotBonus()) {
                return false;
            }
        }
    }
    return true;
}

int ResultLayer::getQueueCount() const {
    return m_pQueue ? static_cast<int>(m_pQueue->count()) : 0;
}

ResultNode* ResultLayer::getQueueNode(int index) const {
    if (!m_pQueue || index < 0) {
        return nullptr;
    }
    // The static cast relies on showResult queuing nothing but ResultNode objects. Only negative
    // indexes are caught here.
    return static_cast<ResultNode*>(m_pQueue->objectAtIndex(static_cast<std::size_t>(index)));
}
