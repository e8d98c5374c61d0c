/*
 * Draws a playing card as two stacked sprites, back and face, of which one is visible at rest. The
 * type picks the suit marks when the card is built; a later setCardType changes only the stored
 * value. Turning over plays on the two sprites, leaving the node itself free to move and scale at
 * the same time.
 */
#include "bonus/CardNode.h"

#include "bonus/MiniGameAlert.h"

#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/OrbitCamera.h"
#include "engine/runtime/Sprite.h"

#include <string>

CardNode* CardNode::createWithType(CardType type, bool faceUp) {
    CardNode* card = new CardNode();
    if (!card->initWithType(type, faceUp)) {
        card->release();
        return nullptr;
    }
    return engine::autoreleased(card);
}

bool CardNode::initWithType(CardType type, bool faceUp) {
    if (!engine::Node::init()) {
        return false;
    }
    m_eCardType = type;
    m_bFaceUp = faceUp;
    m_pBack = MiniGameAlert::frameSprite("DoubleUpLayer/card_1.png");
    const engine::Size size = m_pBack->getContentSize();
    setContentSize(size);
    m_pBack->setPosition(size.width / 2, size.height / 2);
    addChild(m_pBack);

    m_pFace = MiniGameAlert::frameSprite("DoubleUpLayer/card_2.png");
    m_pFace->setPosition(size.width / 2, size.height / 2);
    m_pFace->setCascadeOpacityEnabled(true);
    m_pFace->setCascadeColorEnabled(true);
    // The suit marks: a large one in the middle, a small one in the corner.
    const float unit = size.width / 120.0f;
    const std::string mark = "DoubleUpLayer/type_" + std::to_string(static_cast<int>(type)) + ".png";
    engine::Sprite* big = MiniGameAlert::frameSprite(mark);
    big->setPosition(60 * unit, 135 * unit);
    m_pFace->addChild(big);
    engine::Sprite* small = MiniGameAlert::frameSprite(mark);
    small->setScale(0.5f);
    small->setPosition(115 * unit, 37.5f * unit);
    m_pFace->addChild(small);
    addChild(m_pFace);

    m_pFace->setVisible(faceUp);
    m_pBack->setVisible(!faceUp);
    return true;
}

bool CardNode::overturn() {
    const float half = kOverturnSeconds / 2;
    // Each half takes 0.2 s. The back turns from 0 to 90 degrees, edge on, and is hidden; the face
    // waits that long, appears edge on at 270 and turns on to 360.
    m_pBack->runAction(engine::Sequence::create(
        {engine::OrbitCamera::create(half, 1, 0, 0, 90, 0, 0), engine::Hide::create()}));
    m_pFace->runAction(engine::Sequence::create({engine::DelayTime::create(half), engine::Show::create(),
                                                 engine::OrbitCamera::create(half, 1, 0, 270, 90, 0, 0)}));
    // Set at once, so isFaceUp is already true while the turn is still playing.
    m_bFaceUp = true;
    return true;
}
