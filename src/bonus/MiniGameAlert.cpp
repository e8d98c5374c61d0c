#include "bonus/MiniGameAlert.h"

#include "bonus/MiniGameAlert_1.h"
#include "bonus/MiniGameAlert_2.h"
#include "bonus/MiniGameAlert_3.h"
#include "bonus/MiniGameResultAlert.h"

#include "model/DataSource.h"
#include "model/GameUser.h"

#include "slots/Slots.h"
#include "slots/SlotsDefine.h"

#include "kit/QXLocalizedString.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

MiniGameAlert* MiniGameAlert::createWithSlotsType(int slotsType) {
    switch (slotsType) {
    case kSlotsType1:
        return MiniGameAlert_1::create();
    case kSlotsType2:
        return MiniGameAlert_2::create();
    case kSlotsType3:
        return MiniGameAlert_3::create();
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
    AlertBase* result = createResultAlert();
    if (!result) {
        return;
    }
    m_bResultShown = true;
    result->showInNode(this, true);
}

AlertBase* MiniGameAlert::createResultAlert() {
    return MiniGameResultAlert::create();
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

void MiniGameAlert::loadWithTwin(const char* key) {
    LayerBoard::loadTextureForKey(key);
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::loadTextureForKey(twin->getCString());
    }
}

void MiniGameAlert::unloadWithTwin(const char* key) {
    LayerBoard::unloadTextureForKey(key);
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::unloadTextureForKey(twin->getCString());
    }
}

int MiniGameAlert::boxValue(int index) {
    Slots* slots = currentSlots();
    engine::Array* values = slots ? slots->getBoxBonusReward() : nullptr;
    if (!values || index < 0 || index >= static_cast<int>(values->count())) {
        return 0;
    }
    auto* value = engine::cast<engine::Integer>(values->objectAtIndex(static_cast<std::size_t>(index)));
    return value ? value->getValue() : 0;
}
