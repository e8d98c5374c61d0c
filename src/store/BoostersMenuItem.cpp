/*
 * Builds one store cell for a booster pack and makes it a pressable menu item. The factory fetches
 * the product for a pack and type, and the init stacks the parts: a background behind, two button
 * faces at the foot, the pack picture with its count, the price and a corner badge on top. A pack
 * without a product or configuration gives no cell, so callers must handle null. The price label
 * is a child of the item and not of either face, so the press handlers dim and restore it
 * themselves.
 */
#include "store/BoostersMenuItem.h"

#include "store/StoreArt.h"

#include "ui/QXLabelBMFont.h"

#include "kit/QXLanguageHelper.h"

#include "model/IAPCallback.h"
#include "model/IAPHelper.h"
#include "model/IAPProduct.h"

#include "config/IAPProductCfg.h"

#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Sprite.h"

#include <string>

namespace {

// The cell in points of the 768-wide art.
constexpr float kCellWidth = 330;
constexpr float kCellHeight = 250;

// The node has the size of the whole cell, while the picture keeps its own size and stands at the
// bottom centre. Both faces therefore share the same bounds. Cascading is switched on at both
// levels so that an opacity set on the node reaches the picture.
engine::Node* face(const engine::Size& size, const char* button) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(size);
    node->setCascadeOpacityEnabled(true);
    engine::Sprite* picture = storeart::frameSprite(button);
    picture->setCascadeOpacityEnabled(true);
    picture->setAnchorPoint(engine::Point(0.5f, 0));
    picture->setPosition(size.width / 2, 0);
    node->addChild(picture);
    return node;
}

} // namespace

BoostersMenuItem* BoostersMenuItem::createWithIndex(int pack, int boostersType) {
    BoostersMenuItem* item = new BoostersMenuItem();
    if (!item->initWithIndex(pack, boostersType)) {
        // The item made by new is owned here, so a failed init has to release it before null is
        // returned.
        item->release();
        return nullptr;
    }
    return engine::autoreleased(item);
}

bool BoostersMenuItem::initWithIndex(int pack, int boostersType) {
    IAPProduct* product = IAPHelper::sharedIAPHelper()->getBoosterProduct(pack, boostersType);
    IAPProductCfg* cfg = product ? product->getProductCfg() : nullptr;
    // The configuration is needed as well as the product, because the badge choice below reads it.
    // Leaving here means no node has been made yet.
    if (!cfg) {
        return false;
    }
    setProductId(product->getProductId());
    const float scale = storeart::artScale();
    const engine::Size size(kCellWidth * scale, kCellHeight * scale);
    if (!initWithNormalSprite(face(size, "StoreAlert/button_buy_1.png"),
                              face(size, "StoreAlert/button_buy_2.png"), nullptr, nullptr, nullptr)) {
        return false;
    }
    setContentSize(size);
    setCascadeOpacityEnabled(true);

    engine::Sprite* back = storeart::frameSprite("StoreAlert/button_boosters.png");
    back->setAnchorPoint(engine::Point(0.5f, 1));
    back->setPosition(size.width / 2, size.height);
    // The negative order draws the background beneath the button faces.
    addChild(back, -1);

    engine::Sprite* picture = storeart::frameSprite("StoreAlert/boosters.png");
    picture->setPosition(size.width / 2, size.height * 0.68f);
    engine::Sprite* count = storeart::frameSprite("StoreAlert/count_" + std::to_string(pack) + ".png");
    count->setAnchorPoint(engine::Point(0.5f, 0));
    count->setScale(0.6f);
    // The count is placed in the picture's own coordinates, at its bottom centre, so it moves with
    // the picture.
    count->setPosition(picture->getContentSize().width / 2, 0);
    picture->addChild(count);
    const int language = qorvex::QXLanguageHelper::getCurrentLanguage();
    if (language == qorvex::kQXLanguageSimplifiedChinese ||
        language == qorvex::kQXLanguageTraditionalChinese) {
        engine::Sprite* ge = storeart::frameSprite("StoreAlert/ge.png");
        ge->setAnchorPoint(engine::Point(0, 0));
        ge->setScale(0.6f);
        // The count is centred and drawn at 0.6, so half its drawn width is 0.3 of its content
        // width. A count 100 wide puts this sprite's left edge 30 right of the centre, flush with
        // the count's right edge.
        ge->setPosition(count->getPositionX() + count->getContentSize().width * 0.3f, 0);
        picture->addChild(ge);
    }
    addChild(picture);

    engine::String* price = product->getPrice();
    // A product with no price yet gets an empty text, never a null string.
    setPriceLabel(QXLabelBMFont::create(price ? price->getCString() : "", "Font/StoreAlertPrice.fnt"));
    if (getPriceLabel()) {
        // The button frame is made here just to be measured: half its height is the button's
        // middle, as the button starts at the cell's bottom.
        getPriceLabel()->setPosition(
            size.width / 2,
            storeart::frameSprite("StoreAlert/button_buy_1.png")->getContentSize().height / 2);
        addChild(getPriceLabel(), 1);
    }
    // Best value wins over hot, so a pack flagged as both shows one badge, and a pack with neither
    // flag shows none.
    const char* badge = cfg->isBestValue() ? "StoreAlert/BestValue.png"
                        : cfg->isHot()     ? "StoreAlert/hot.png"
                                           : nullptr;
    if (badge) {
        engine::Sprite* mark = storeart::frameSprite(badge);
        mark->setScale(0.5f);
        mark->setAnchorPoint(engine::Point(0, 1));
        mark->setPosition(0, size.height);
        addChild(mark, 2);
    }
    return true;
}

void BoostersMenuItem::selected() {
    PricedMenuItem::selected();
    if (getPriceLabel()) {
        // 178 of 255 is about 70 percent opacity; unselected must put back the full 255.
        getPriceLabel()->setOpacity(178);
    }
}

void BoostersMenuItem::unselected() {
    PricedMenuItem::unselected();
    if (getPriceLabel()) {
        getPriceLabel()->setOpacity(255);
    }
}
