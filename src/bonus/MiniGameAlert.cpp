#include "bonus/MiniGameAlert.h"

#include "bonus/MiniGameAlert_1.h"
#include "bonus/MiniGameResultAlert.h"

#include "model/DataSource.h"
#include "model/GameUser.h"

#include "slots/Slots.h"
#include "slots/SlotsDefine.h"

#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

MiniGameAlert* MiniGameAlert::createWithSlotsType(int slotsType) {
    switch (slotsType) {
    case kSlotsType1:
        return MiniGameAlert_1::create();
    default:
        return nullptr;
    }
}

MiniGameAlert* MiniGameAlert::initGame(MiniGameAlert* game, const char* backgroundFile) {
    if (!game->initWithBackgroundNode(frameSpriteOrFile(backgroundFile))) {
        game->release();
        return nullptr;
    }
    game->load();
    if (!game->createView()) {
        game->release();
        return nullptr;
    }
    return engine::autoreleased(game);
}

void MiniGameAlert::showResultAlert() {
    if (m_bResultShown) {
        return;
    }
    MiniGameResultAlert* result = MiniGameResultAlert::create();
    if (!result) {
        return;
    }
    m_bResultShown = true;
    result->showInNode(this, true);
}

Slots* MiniGameAlert::currentSlots() {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    return user ? user->getCurrentSlots() : nullptr;
}

engine::Sprite* MiniGameAlert::frameSprite(const std::string& frameName) {
    engine::Sprite* sprite = nullptr;
    if (engine::SpriteFrameCache::shared().spriteFrameByName(frameName)) {
        sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    }
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* MiniGameAlert::frameSpriteOrFile(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Node* MiniGameAlert::greenButtonImage(const char* captionFrame) {
    engine::Sprite* button = frameSprite("Common/button_green.png");
    engine::Sprite* caption = frameSprite(captionFrame);
    caption->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(caption);
    return button;
}
