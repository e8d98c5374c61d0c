/*
 * Shows the spin's winning lines by making a PayLineSprite for the entries of the pay line result,
 * whose integer keys are line numbers, and sending a particle along the actions the sprite
 * recorded. Entering the scene and startShowAction both call createParticle; the line number, used
 * as the particle's tag, keeps the two from doubling a particle.
 */
#include "game/PayLineResultNode.h"

#include "ui/ParticleUtil.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/SlotsDefine.h"
#include "slots/SpinResult.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/ParticleSystem.h"

#include <vector>

namespace {

const char* const kBatchTexture = "Particles/particle_1.png";

} // namespace

bool PayLineResultNode::init() {
    ResultNode::init();
    engine::Node* batch = engine::ParticleBatchNode::create(kBatchTexture, kParticleCapacity);
    if (!batch) {
        // Without its picture the particles still run, each with its own texture.
        batch = engine::Node::create();
    }
    batch->setAnchorPoint(engine::Point(0.0f, 0.0f));
    batch->setPosition(0.0f, 0.0f);
    // Order 10 keeps the particles above the line sprites, which are added at 0.
    addChild(batch, 10);
    m_pParticleBatchNode = batch;

    SpinResult* result = DataSource::sharedDataSource()->getGameUser()->getSpinResult();
    if (!result || result->getResultType() != kSpinResultTypeWin || !result->getPayLineResultDic()) {
        return false;
    }
    for (const engine::Dictionary::Entry& entry : *result->getPayLineResultDic()) {
        PayLineSprite* sprite = PayLineSprite::createWithPayLineType(entry.intKey);
        if (!sprite) {
            continue;
        }
        sprite->setAnchorPoint(engine::Point(0.0f, 0.0f));
        sprite->setPosition(0.0f, 0.0f);
        addChild(sprite, 0);
        m_lineSprites.push_back(sprite);
    }
    return !m_lineSprites.empty();
}

void PayLineResultNode::createParticle(PayLineSprite* sprite) {
    if (!sprite || !m_pParticleBatchNode) {
        return;
    }
    const int line = sprite->getPayLineType();
    // The tag is free again once RemoveSelf has run, which is what lets a later show start the
    // line anew.
    if (m_pParticleBatchNode->getChildByTag(line)) {
        return;
    }
    engine::ParticleSystem* particle = ParticleUtil::createWithParticleType(kParticleTypeParticle2);
    if (!particle) {
        return;
    }
    const engine::Size window = engine::Director::shared().getWinSize();
    particle->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // A provisional place: the first recorded action, a Place, moves the particle to the start of
    // the path.
    particle->setPosition(window.width / 2.0f, window.height / 2.0f);
    m_pParticleBatchNode->addChild(particle, 0, line);

    std::vector<engine::FiniteTimeAction*> steps;
    // These are the sprite's own action objects, reused at the next show; the tag check keeps two
    // particles from running them at once.
    for (engine::Object* item : *sprite->getActionArray()) {
        if (engine::FiniteTimeAction* action = dynamic_cast<engine::FiniteTimeAction*>(item)) {
            steps.push_back(action);
        }
    }
    // Emission stops first, then a second is left for the particles already out to fade before the
    // system is removed.
    steps.push_back(engine::CallFunc::create([particle] { particle->stopSystem(); }));
    steps.push_back(engine::DelayTime::create(1.0f));
    steps.push_back(engine::RemoveSelf::create());
    engine::Sequence* run = engine::Sequence::create(steps);
    run->setTag(kParticleActionTag);
    particle->runAction(run);
}

void PayLineResultNode::onEnterTransitionDidFinish() {
    ResultNode::onEnterTransitionDidFinish();
    for (const engine::Ref<PayLineSprite>& sprite : m_lineSprites) {
        createParticle(sprite);
    }
}

float PayLineResultNode::startShowAction() {
    setVisible(true);
    for (const engine::Ref<PayLineSprite>& sprite : m_lineSprites) {
        createParticle(sprite);
    }
    return 3.0f;
}
