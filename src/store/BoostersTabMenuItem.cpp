/*
 * Builds the sub tab for one booster type as a menu item with two faces, each a button picture
 * with an icon on it. The type is checked before a sprite is made, and a refused type makes the
 * factory return null.
 */
#include "store/BoostersTabMenuItem.h"

#include "store/StoreArt.h"

#include "engine/runtime/Sprite.h"

#include <string>

namespace {

// The sub tab's face: its picture with the booster's icon centred on it.
engine::Node* face(const char* button, int iconIndex, int state) {
    engine::Sprite* picture = storeart::frameSprite(button);
    picture->setCascadeOpacityEnabled(true);
    // Icon 1 in state 2 gives "StoreAlert/icon_booster_1_2.png".
    engine::Sprite* icon = storeart::frameSprite("StoreAlert/icon_booster_" + std::to_string(iconIndex) +
                                                 "_" + std::to_string(state) + ".png");
    icon->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
    picture->addChild(icon);
    return picture;
}

} // namespace

BoostersTabMenuItem* BoostersTabMenuItem::createWithIndex(int boostersType) {
    BoostersTabMenuItem* item = new BoostersTabMenuItem();
    if (!item->initWithIndex(boostersType)) {
        item->release();
        return nullptr;
    }
    return engine::autoreleased(item);
}

bool BoostersTabMenuItem::initWithIndex(int boostersType) {
    if (boostersType < 2 || boostersType > 5) {
        return false;
    }
    // Types 2 to 5 become icons 1 to 4, so type 5 uses icon 4.
    const int icon = boostersType - 1;
    // The normal face takes the frames ending in 2 and the selected face those ending in 1.
    return initWithNormalSprite(face("StoreAlert/button_boosters_2.png", icon, 2),
                                face("StoreAlert/button_boosters_1.png", icon, 1), nullptr, nullptr, nullptr);
}
