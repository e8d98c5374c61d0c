#include "bonus/LuckyCoinMenuItem.h"

#include "bonus/MiniGameAlert.h"

#include "kit/QXResolutionHelper.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/OrbitCamera.h"
#include "engine/runtime/Sprite.h"

#include <string>

namespace {

const float kTurnSeconds = 0.15f;

bool largeArt() {
    return qorvex::QXResolutionHelper::sharedResolutionHelper()->getFitResolutionType() ==
           qorvex::kQXFitResolution_768x1024;
}

} // namespace

LuckyCoinMenuItem* LuckyCoinMenuItem::createWithReward(int value) {
    LuckyCoinMenuItem* coin = new LuckyCoinMenuItem();
    if (!coin->initWithReward(value)) {
        coin->release();
        return nullptr;
    }
    return engine::autoreleased(coin);
}

bool LuckyCoinMenuItem::initWithReward(int value) {
    m_nReward = value;
    engine::Node* normal = engine::Node::create();
    engine::Node* selected = engine::Node::create();
    if (!initWithNormalSprite(normal, selected, nullptr, nullptr, nullptr)) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    m_pBack = MiniGameAlert::frameSprite("MiniGameAlert/coin_1.png");
    const engine::Size size = m_pBack->getContentSize();
    normal->setContentSize(size);
    selected->setContentSize(size);
    setContentSize(size);
    const engine::Point centre(size.width / 2, size.height / 2);
    m_pBack->setPosition(centre);
    addChild(m_pBack, 10);

    if (value >= 1) {
        m_pFace = MiniGameAlert::frameSprite("MiniGameAlert/coin_2.png");
        const engine::Size face = m_pFace->getContentSize();
        if (QXLabelSpriteFrame* number = QXLabelSpriteFrame::create(std::to_string(value).c_str(),
                                                                    "MiniGameAlert/CoinNumber/", nullptr)) {
            number->setCharacterOffset(engine::Point(largeArt() ? -2.0f : -4.0f, 0));
            number->setAnchorPoint(engine::Point(0.5f, 0.5f));
            number->setPosition(face.width / 2, face.height / 2 + (largeArt() ? 3.0f : 1.5f));
            number->setCascadeOpacityEnabled(true);
            m_pFace->addChild(number);
        }
    } else {
        m_pFace = MiniGameAlert::frameSprite("MiniGameAlert/coin_3.png");
    }
    m_pFace->setCascadeOpacityEnabled(true);
    m_pFace->setPosition(centre);
    m_pFace->setVisible(false);
    addChild(m_pFace, 10);
    return true;
}

void LuckyCoinMenuItem::overturn() {
    setEnabled(false);
    markOverturned();
    m_pBack->runAction(engine::Sequence::create(
        {engine::OrbitCamera::create(kTurnSeconds, 1, 0, 0, 90, 0, 0), engine::Hide::create()}));
    m_pFace->runAction(engine::Sequence::create({engine::DelayTime::create(kTurnSeconds), engine::Show::create(),
                                                 engine::OrbitCamera::create(kTurnSeconds, 1, 0, 270, 90, 0, 0)}));
}
