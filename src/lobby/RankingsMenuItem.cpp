/*
 * Builds a menu item with two faces, one for the normal and one for the selected state. init gets
 * both from makeFace, which hangs an icon and a title on a button picture as children, so the
 * pieces move with the button.
 */
#include "lobby/RankingsMenuItem.h"

#include "lobby/LobbyArt.h"

#include "engine/runtime/Sprite.h"

#include <algorithm>

RankingsMenuItem* RankingsMenuItem::createRankingsMenuItem() {
    RankingsMenuItem* item = new RankingsMenuItem();
    return engine::autoreleasedIf(item, item->init());
}

engine::Node* RankingsMenuItem::makeFace(const char* button, const char* icon, const char* title) {
    engine::Sprite* face = LobbyArt::frameSprite(button);
    const engine::Size size = face->getContentSize();
    engine::Sprite* picture = LobbyArt::frameSprite(icon);
    picture->setAnchorPoint(engine::Point(0.5f, 0.5f));
    picture->setPosition(size.width * 0.25f, size.height / 2);
    face->addChild(picture, 1);
    engine::Sprite* caption = LobbyArt::frameSprite(title);
    caption->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // The title may fill 55% of the button's width and is shrunk to fit, not enlarged: on a 200
    // wide button a 220 wide title gets 110 / 220 = 0.5, a 100 wide one stays at 1. A zero width
    // skips the division.
    caption->setScale(caption->getContentSize().width > 0
                          ? std::min(1.0f, size.width * 0.55f / caption->getContentSize().width)
                          : 1.0f);
    caption->setPosition(size.width * 0.64f, size.height / 2);
    face->addChild(caption, 1);
    return face;
}

bool RankingsMenuItem::init() {
    return initWithNormalSprite(makeFace("LobbyLayer/button_1.png", "LobbyLayer/icon_rankings_1.png",
                                         "LobbyLayer/RankingsTitle_1.png"),
                                makeFace("LobbyLayer/button_2.png", "LobbyLayer/icon_rankings_2.png",
                                         "LobbyLayer/RankingsTitle_2.png"),
                                nullptr, nullptr, nullptr);
}
