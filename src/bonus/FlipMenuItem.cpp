/*
 * Builds a two-sided menu item from two stacked child sprites and turns it by running one action
 * sequence on each. The sides share no action: the face's sequence starts with a delay as long as
 * the back's quarter turn, so the swap falls when both are edge-on. The back must be set first,
 * since the face is centred by the size taken from it, and both must exist before a turn.
 */
#include "bonus/FlipMenuItem.h"

#include "bonus/MiniGameAlert.h"

#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/OrbitCamera.h"
#include "engine/runtime/Sprite.h"

#include <vector>

namespace {

const float kTurnSeconds = 0.15f;

} // namespace

bool FlipMenuItem::initWithBack(const char* backFrame, int zOrder) {
    engine::Node* normal = engine::Node::create();
    engine::Node* selected = engine::Node::create();
    if (!initWithNormalSprite(normal, selected, nullptr, nullptr, nullptr)) {
        return false;
    }
    m_pBack = MiniGameAlert::frameSprite(backFrame);
    const engine::Size size = m_pBack->getContentSize();
    normal->setContentSize(size);
    selected->setContentSize(size);
    setContentSize(size);
    m_pBack->setPosition(size.width / 2, size.height / 2);
    addChild(m_pBack, zOrder);
    return true;
}

void FlipMenuItem::setFace(engine::Sprite* face, int zOrder) {
    m_pFace = face;
    m_pFace->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    m_pFace->setVisible(false);
    addChild(m_pFace, zOrder);
}

// The item is disabled first, so a tap during the turn cannot start another one.
void FlipMenuItem::turnFaceUp(std::function<void()> done) {
    setEnabled(false);
    m_pBack->runAction(engine::Sequence::create(
        {engine::OrbitCamera::create(kTurnSeconds, 1, 0, 0, 90, 0, 0), engine::Hide::create()}));
    std::vector<engine::FiniteTimeAction*> face = {
        engine::DelayTime::create(kTurnSeconds), engine::Show::create(),
        engine::OrbitCamera::create(kTurnSeconds, 1, 0, 270, 90, 0, 0)};
    if (done) {
        face.push_back(engine::CallFunc::create(std::move(done)));
    }
    m_pFace->runAction(engine::Sequence::create(face));
}
