/*
 * Builds the cards of the card pick on top of the flip button, which supplies the back, the face
 * and the turn. The reward value chooses the face when the card is made, and is read again after
 * the turn to choose the sound and the floating number. Changing the reward in between therefore
 * alters the outcome but not the face already drawn.
 */
#include "bonus/CardMenuItem.h"

#include "bonus/MiniGameAlert.h"

#include "kit/RandomUtil.h"
#include "platform/GameSound.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/Sprite.h"

#include <string>

namespace {

QXLabelSpriteFrame* numberLabel(int value) {
    return QXLabelSpriteFrame::create(std::to_string(value).c_str(), "MiniGameAlert/number_2/", nullptr);
}

} // namespace

CardMenuItem* CardMenuItem::createWithReward(int value) {
    CardMenuItem* card = new CardMenuItem();
    // A failed init drops the only reference, so the caller gets null and nothing to free.
    if (!card->initWithReward(value)) {
        card->release();
        return nullptr;
    }
    return engine::autoreleased(card);
}

bool CardMenuItem::initWithReward(int value) {
    m_nReward = value;
    if (!initWithBack("MiniGameAlert/card_1.png", 1)) {
        return false;
    }
    engine::Sprite* faceSprite = nullptr;
    if (value >= 1) {
        // The suit marks and the number are children of the face, so opacity and colour must
        // cascade for them to fade and tint with it.
        faceSprite = MiniGameAlert::frameSprite("MiniGameAlert/card_3.png");
        faceSprite->setCascadeOpacityEnabled(true);
        faceSprite->setCascadeColorEnabled(true);
        const engine::Size face = faceSprite->getContentSize();
        const std::string suit =
            "MiniGameAlert/type_" + std::to_string(RandomUtil::randomRangeInt(1, 4)) + ".png";
        const engine::Point corner(MiniGameAlert::byFit(14, 19.53f, 25),
                                   MiniGameAlert::byFit(55, 78.13f, 100));
        engine::Sprite* top = MiniGameAlert::frameSprite(suit);
        top->setPosition(corner);
        faceSprite->addChild(top);
        engine::Sprite* bottom = MiniGameAlert::frameSprite(suit);
        bottom->setScale(0.7f);
        // Mirrors the first mark through the centre of the face: on a 200 by 300 face, a corner at
        // (14, 55) puts this one at (186, 245).
        bottom->setPosition(face.width - corner.x, face.height - corner.y);
        faceSprite->addChild(bottom);
        if (QXLabelSpriteFrame* number = numberLabel(value)) {
            number->setPosition(face.width / 2, face.height / 2);
            faceSprite->addChild(number);
        }
    } else {
        // Both pictures are jokers to isJoker: 0 takes card_2 and a negative value takes card_4.
        faceSprite =
            MiniGameAlert::frameSprite(value == 0 ? "MiniGameAlert/card_2.png" : "MiniGameAlert/card_4.png");
    }
    setFace(faceSprite, 2);
    return true;
}

void CardMenuItem::openReward(bool showEffects) {
    // Without effects there is no callback, so the card turns with neither the floating number nor
    // the outcome sound.
    turnFaceUp(showEffects ? std::function<void()>([this] { openRewardDone(); }) : nullptr);
}

void CardMenuItem::openRewardDone() {
    if (isJoker()) {
        GameSound::sharedGameSound()->playEffect(kSoundEffectMiniGameRewardBad, false);
        return;
    }
    if (QXLabelSpriteFrame* number = numberLabel(m_nReward)) {
        number->setPosition(getFace()->getContentSize().width / 2, getFace()->getContentSize().height / 2);
        getFace()->addChild(number, 5);
        // A spawn lasts as long as its longest part: the number rises for 0.5 s, fades for 1 s,
        // and is removed after that full second.
        number->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::MoveBy::create(0.5f, engine::Point(0, MiniGameAlert::byFit(20, 30, 35))),
                  engine::FadeOut::create(1)}),
             engine::RemoveSelf::create()}));
    }
    GameSound::sharedGameSound()->playEffect(kSoundEffectMiniGameRewardGood, false);
}
