#include "store/BoostersToggleMenuItem.h"

#include "store/StoreArt.h"

#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"

namespace {

// A button picture with its caption centred on it.
engine::Node* captioned(const char* button, const char* caption, engine::Byte captionOpacity) {
    engine::Sprite* picture = storeart::frameSprite(button);
    engine::Sprite* text = storeart::frameSprite(caption);
    text->setOpacity(captionOpacity);
    text->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
    picture->addChild(text);
    return picture;
}

} // namespace

BoostersToggleMenuItem* BoostersToggleMenuItem::create(engine::Object* target,
                                                       engine::MenuSelector selector) {
    engine::MenuItem* use = engine::MenuItemSprite::create(
        captioned("BoostersAlert/button_use_1.png", "BoostersAlert/use.png", 255),
        captioned("BoostersAlert/button_use_2.png", "BoostersAlert/use.png", 128));
    engine::Node* cancelPressed =
        captioned("BoostersAlert/button_cancel.png", "BoostersAlert/cancel.png", 128);
    static_cast<engine::Sprite*>(cancelPressed)->setColor(engine::Color3B(200, 200, 200));
    engine::MenuItem* cancel = engine::MenuItemSprite::create(
        captioned("BoostersAlert/button_cancel.png", "BoostersAlert/cancel.png", 255), cancelPressed);
    BoostersToggleMenuItem* item = new BoostersToggleMenuItem();
    if (!item->initWithItems(target, selector, {use, cancel})) {
        item->release();
        return nullptr;
    }
    return engine::autoreleased(item);
}
