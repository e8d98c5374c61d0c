#include "bonus/CardMenuItem.h"

#include "bonus/MiniGameAlert.h"

#include "kit/RandomUtil.h"
#include "platform/GameSound.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/OrbitCamera.h"
#include "engine/runtime/Sprite.h"

#include <string>

namespace {

const float kTurnSeconds = 0.15f;

QXLabelSpriteFrame* numberLabel(int value) {
    return QXLabelSpriteFrame::create(std::to_string(value).c_str(), "MiniGameAlert/number_2/", nullptr);
}

} // namespace

CardMenuItem* CardMenuItem::createWithReward(int value) {
    CardMenuItem* card = new CardMenuItem();
    if (!card->initWithReward(value)) {
        card->release();
        return nullptr;
    }
    return engine::autoreleased(card);
}

bool CardMenuItem::initWithReward(int value) {
    m_nReward = value;
    engine::Node* normal = engine::Node::create();
    engine::Node* selected = engine::Node::create();
    if (!initWithNormalSprite(normal, selected, nullptr, nullptr, nullptr)) {
        return false;
    }
    m_pBack = MiniGameAlert::frameSprite("MiniGameAlert/card_1.png");
    const engine::Size size = m_pBack->getContentSize();
    normal->setContentSize(size);
    selected->setContentSize(size);
    setContentSize(size);
    const engine::Point centre(size.width / 2, size.height / 2);
    m_pBack->setPosition(centre);
    addChild(m_pBack, 1);

    if (value >= 1) {
        m_pFace = MiniGameAlert::frameSprite("MiniGameAlert/card_3.png");
        m_pFace->setCascadeOpacityEnabled(true);
        m_pFace->setCascadeColorEnabled(true);
        const engine::Size face = m_pFace->getContentSize();
        const std::string suit =
            "MiniGameAlert/type_" + std::to_string(RandomUtil::randomRangeInt(1, 4)) + ".png";
        const engine::Point corner(face.width * 0.2f, face.height * 0.8f);
        engine::Sprite* top = MiniGameAlert::frameSprite(suit);
        top->setPosition(corner);
        m_pFace->addChild(top);
        engine::Sprite* bottom = MiniGameAlert::frameSprite(suit);
        bottom->setScale(0.7f);
        bottom->setPosition(face.width - corner.x, face.height - corner.y);
        m_pFace->addChild(bottom);
        if (QXLabelSpriteFrame* number = numberLabel(value)) {
            number->setPosition(face.width / 2, face.height / 2);
            m_pFace->addChild(number);
        }
    } else {
        m_pFace =
            MiniGameAlert::frameSprite(value == 0 ? "MiniGameAlert/card_2.png" : "MiniGameAlert/card_4.png");
    }
    m_pFace->setPosition(centre);
    m_pFace->setVisible(false);
    addChild(m_pFace, 2);
    return true;
}

void CardMenuItem::openReward(bool showEffects) {
    setEnabled(false);
    m_pBack->runAction(engine::Sequence::create(
        {engine::OrbitCamera::create(kTurnSeconds, 1, 0, 0, 90, 0, 0), engine::Hide::create()}));
    std::vector<engine::FiniteTimeAction*> face = {
        engine::DelayTime::create(kTurnSeconds), engine::Show::create(),
        engine::OrbitCamera::create(kTurnSeconds, 1, 0, 270, 90, 0, 0)};
    if (showEffects) {
        face.push_back(engine::CallFunc::create([this] { openRewardDone(); }));
    }
    m_pFace->runAction(engine::Sequence::create(face));
}

void CardMenuItem::openRewardDone() {
    if (isJoker()) {
        GameSound::sharedGameSound()->playEffect(kSoundEffectMiniGameRewardBad, false);
        return;
    }
    if (QXLabelSpriteFrame* number = numberLabel(m_nReward)) {
        number->setPosition(m_pFace->getContentSize().width / 2, m_pFace->getContentSize().height / 2);
        m_pFace->addChild(number, 5);
        number->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::MoveBy::create(0.5f, engine::Point(0, 24)), engine::FadeOut::create(1)}),
             engine::RemoveSelf::create()}));
    }
    GameSound::sharedGameSound()->playEffect(kSoundEffectMiniGameRewardGood, false);
}
