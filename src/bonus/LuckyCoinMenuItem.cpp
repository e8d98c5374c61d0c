/*
 * Builds a coin whose face is chosen once from its reward, then leaves the turning to the base
 * class. Changing the reward later alters the stored number but not the picture already drawn.
 */
#include "bonus/LuckyCoinMenuItem.h"

#include "bonus/MiniGameAlert.h"

#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/Sprite.h"

#include <string>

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
    if (!initWithBack("MiniGameAlert/coin_1.png", 10)) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    engine::Sprite* faceSprite = nullptr;
    // Zero and negative rewards share one unnumbered face, so 25 shows "25" while 0 and -1 look
    // alike.
    if (value >= 1) {
        faceSprite = MiniGameAlert::frameSprite("MiniGameAlert/coin_2.png");
        const engine::Size face = faceSprite->getContentSize();
        if (QXLabelSpriteFrame* number = QXLabelSpriteFrame::create(std::to_string(value).c_str(),
                                                                    "MiniGameAlert/CoinNumber/", nullptr)) {
            number->setCharacterOffset(engine::Point(MiniGameAlert::byFit(-4, -4, -2), 0));
            number->setAnchorPoint(engine::Point(0.5f, 0.5f));
            number->setPosition(face.width / 2, face.height / 2 + MiniGameAlert::byFit(1.5f, 1.5f, 3));
            // Opacity has to cascade at the coin, the face and the number; without this link a
            // fading coin would leave its digits solid.
            number->setCascadeOpacityEnabled(true);
            faceSprite->addChild(number);
        }
    } else {
        faceSprite = MiniGameAlert::frameSprite("MiniGameAlert/coin_3.png");
    }
    faceSprite->setCascadeOpacityEnabled(true);
    setFace(faceSprite, 10);
    return true;
}

void LuckyCoinMenuItem::overturn() {
    // Marked before the turn begins, so isOverturned() is already true while the coin is still
    // moving.
    markOverturned();
    turnFaceUp(nullptr);
}
