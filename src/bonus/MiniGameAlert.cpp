#include "bonus/MiniGameAlert.h"

#include "bonus/MiniGameAlert_1.h"
#include "bonus/MiniGameAlert_2.h"
#include "bonus/MiniGameAlert_3.h"
#include "bonus/MiniGameResultAlert.h"

#include "model/DataSource.h"
#include "model/GameUser.h"

#include "slots/Slots.h"
#include "slots/SlotsDefine.h"

#include "kit/LocalizedNames.h"
#include "kit/QXLocalizedString.h"
#include "kit/TextKeys.h"
#include "ui/QXLabelBMFont.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/Animate.h"
#include "engine/runtime/Animation.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <cstdio>
#include <vector>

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

engine::Node* MiniGameAlert::infoLabel(const char* key, float wrapWidth) {
    engine::String* text =
        qorvex::QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(key, qorvex::kGameTextTable);
    engine::String* font = getLocalizedFontName("Font/MiniGameAlertInfo_1");
    const std::string fntFile = std::string(font ? font->getCString() : "Font/MiniGameAlertInfo_1") + ".fnt";
    engine::Node* label = QXLabelBMFont::create(text ? text->getCString() : "", fntFile.c_str(), wrapWidth);
    if (!label) {
        label = engine::Node::create();
    }
    label->setAnchorPoint(engine::Point(0, 0.5f));
    return label;
}

void MiniGameAlert::unloadInfoFont() {
    if (engine::String* font = getLocalizedFontName("Font/MiniGameAlertInfo_1")) {
        LayerBoard::unloadFontTextureForKey(font->getCString());
    }
}

void MiniGameAlert::addMarquee() {
    const engine::Size size = getContentSize();
    char name[48];
    std::vector<engine::SpriteFrame*> frames;
    for (int f = 1; f <= 3; ++f) {
        std::snprintf(name, sizeof name, "MiniGameAlert/light_%d.png", f);
        frames.push_back(engine::SpriteFrameCache::shared().spriteFrameByName(name));
    }
    const bool animated = frames[0] && frames[1] && frames[2];
    engine::Node* marquee = engine::Node::create();
    marquee->setTag(kMarqueeTag);
    addChild(marquee, 5);
    const float top = size.height - size.height * 0.01f;
    for (int k = 0; k < kMarqueeLightCount; ++k) {
        std::snprintf(name, sizeof name, "MiniGameAlert/light_%d.png", k % 3 + 1);
        engine::Sprite* light = frameSprite(name);
        light->setAnchorPoint(engine::Point(0.5f, 1));
        light->setPosition(size.width * (static_cast<float>(k) + 0.5f) / kMarqueeLightCount, top);
        marquee->addChild(light);
        if (animated) {
            const std::vector<engine::SpriteFrame*> order = {frames[k % 3], frames[(k + 1) % 3],
                                                             frames[(k + 2) % 3]};
            light->runAction(engine::RepeatForever::create(
                engine::Animate::create(engine::Animation::createWithSpriteFrames(order, 0.5f))));
        }
    }
}
