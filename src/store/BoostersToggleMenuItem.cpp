/*
 * Builds a two-state switch from two complete menu items, each with its own normal and pressed
 * face. The target and selector go to the toggle itself, not to the inner items.
 */
#include "store/BoostersToggleMenuItem.h"

#include "store/StoreArt.h"

#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"

namespace {} // namespace

BoostersToggleMenuItem* BoostersToggleMenuItem::create(engine::Object* target,
                                                       engine::MenuSelector selector) {
    engine::MenuItem* use = engine::MenuItemSprite::create(
        storeart::captioned("BoostersAlert/button_use_1.png", "BoostersAlert/use.png", 255),
        storeart::captioned("BoostersAlert/button_use_2.png", "BoostersAlert/use.png", 128));
    engine::Node* cancelPressed =
        storeart::captioned("BoostersAlert/button_cancel.png", "BoostersAlert/cancel.png", 128);
    // The cast is unchecked and relies on the captioned node being a sprite; the grey tint marks
    // the pressed state, as both cancel faces use the same button frame.
    static_cast<engine::Sprite*>(cancelPressed)->setColor(engine::Color3B(200, 200, 200));
    engine::MenuItem* cancel = engine::MenuItemSprite::create(
        storeart::captioned("BoostersAlert/button_cancel.png", "BoostersAlert/cancel.png", 255),
        cancelPressed);
    BoostersToggleMenuItem* item = new BoostersToggleMenuItem();
    // The order must match kUseFace 0 and kCancelFace 1.
    if (!item->initWithItems(target, selector, {use, cancel})) {
        item->release();
        return nullptr;
    }
    return engine::autoreleased(item);
}
