/*
 * Builds one store row for a coin or gem pack from the product and its config, all within a single
 * init call. The two menu faces carry the buy button alone, while the background, amounts and
 * badges are children of the item and stay put when the face changes. Sizes and positions derive
 * from the background picture, so it is measured first. The price label and product id go to the
 * base class, which refreshes the price later; the other contents keep the values read here.
 */
#include "store/ProductMenuItem.h"

#include "store/StoreArt.h"

#include "ui/AnimateLabel.h"
#include "ui/QXLabelBMFont.h"
#include "ui/QXLabelSpriteFrame.h"

#include "kit/QXLanguageHelper.h"

#include "model/AppInfo.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "model/IAPCallback.h"
#include "model/IAPHelper.h"
#include "model/IAPProduct.h"

#include "config/IAPProductCfg.h"

#include "engine/runtime/LayerColor.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Sprite.h"

#include <cstdio>

namespace {

const char kPriceFont[] = "Font/StoreAlertPrice.fnt";
const char kCountFrames[] = "StoreAlert/CountNumber/";
const char kStoreTexture[] = "StoreAlert/StoreAlert.pvr.ccz";

// A face of the cell: the buy button at its right end.
engine::Node* face(const engine::Size& size, const char* button) {
    // Both faces take the full cell size, so the tap area is the whole row and not just the
    // button.
    engine::Node* node = engine::Node::create();
    node->setContentSize(size);
    node->setCascadeOpacityEnabled(true);
    engine::Sprite* picture = storeart::frameSprite(button);
    picture->setAnchorPoint(engine::Point(1, 0.5f));
    picture->setPosition(size.width - size.height * 0.15f, size.height / 2);
    node->addChild(picture);
    return node;
}

} // namespace

// Also null when the product has no config or the sprite init fails; the half-built item is
// released before returning.
ProductMenuItem* ProductMenuItem::createWithProduct(IAPProduct* product) {
    ProductMenuItem* item = new ProductMenuItem();
    if (!item->initWithProduct(product)) {
        item->release();
        return nullptr;
    }
    return engine::autoreleased(item);
}

bool ProductMenuItem::initWithProduct(IAPProduct* product) {
    IAPProductCfg* cfg = product ? product->getProductCfg() : nullptr;
    if (!cfg) {
        return false;
    }
    // The base class finds the product by this id when prices arrive, so without it the label
    // would keep its first text.
    setProductId(product->getProductId());

    engine::Sprite* cell = storeart::frameSprite("StoreAlert/cellBg.png");
    const engine::Size size = cell->getContentSize();
    // No target is given here; the owner of the menu sets one with setTarget() after creation.
    if (!initWithNormalSprite(face(size, "StoreAlert/buttonBg_1.png"),
                              face(size, "StoreAlert/buttonBg_2.png"), nullptr, nullptr, nullptr)) {
        return false;
    }
    setContentSize(size);
    setCascadeOpacityEnabled(true);
    cell->setAnchorPoint(engine::Point(0, 0));
    addChild(cell, -2);

    const float unit = size.height / 100.0f;
    // Centre of the button picture: its right edge is inset by 15% of the cell height, as in
    // face(), then half its width is taken off. Change the inset in both places or the price
    // drifts off the button.
    const float buttonX = size.width - size.height * 0.15f -
                          storeart::frameSprite("StoreAlert/buttonBg_1.png")->getContentSize().width / 2;
    // The price may not be known yet; the label is still made, empty, so that a later notification
    // has something to fill.
    engine::String* price = product->getPrice();
    setPriceLabel(QXLabelBMFont::create(price ? price->getCString() : "", kPriceFont));
    if (getPriceLabel()) {
        getPriceLabel()->setPosition(buttonX, size.height / 2);
        addChild(getPriceLabel(), 1);
    }

    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    const bool coins = cfg->getProductType() == kIAPProductTypeCoins;
    const float multiply = coins ? user->getCoinsMultiply() : user->getGemsMultiply();
    // The multiplier applies to the comparison amount alone; the reward below is shown as the
    // product gives it. The cast drops the fraction: a base count of 333 at 1.5 gives 499.5,
    // stored as 499.
    m_lBaseAmount = static_cast<long long>(static_cast<float>(cfg->getBaseCount()) * multiply);
    // Decided once, when the cell is built: the pack must remove ads and the user must not have
    // removed them already.
    m_bNoAdsBadge = cfg->isRemoveAds() && !DataSource::sharedDataSource()->getAppInfo()->getDidRemoveAd();

    const float middle = size.width * 0.48f;
    AnimateLabel* base = storeart::amountLabel(kCountFrames, m_lBaseAmount, kStoreTexture);
    base->setColor(engine::Color3B(180, 180, 180));
    base->setScale(0.6f);
    base->setAnchorPoint(engine::Point(0, 0.5f));
    base->setPosition(middle - 170 * unit, size.height * 0.28f);
    base->setCascadeOpacityEnabled(true);
    const engine::Size baseSize = base->getContentSize();
    // The strike is a child of the label and so shares its 0.6 scale; that is why it takes the
    // unscaled content size.
    engine::Node* strike = storeart::strikeNode(baseSize.width, baseSize.height, 2 * unit);
    base->addChild(strike);
    addChild(base, -1);

    // The badge stands on the bottom edge, so the reward row moves up to make room: on a cell 100
    // high, from 64 to 72.
    const float rewardY = m_bNoAdsBadge ? size.height * 0.72f : size.height * 0.64f;
    engine::Sprite* icon =
        storeart::frameSprite(coins ? "StoreAlert/icon_coins.png" : "StoreAlert/icon_gems.png");
    icon->setScale(0.6f);
    icon->setPosition(middle - 200 * unit, rewardY);
    addChild(icon, -1);
    AnimateLabel* reward = storeart::amountLabel(kCountFrames, product->getRewardNumber(), kStoreTexture);
    reward->setAnchorPoint(engine::Point(0, 0.5f));
    reward->setScale(0.8f);
    reward->setPosition(middle - 170 * unit, rewardY);
    addChild(reward, -1);

    if (m_bNoAdsBadge) {
        engine::Sprite* badge = storeart::frameSprite("StoreAlert/NoAdsBg.png");
        badge->setCascadeOpacityEnabled(true);
        badge->setAnchorPoint(engine::Point(0.5f, 0));
        badge->setPosition(middle, 0);
        engine::Sprite* text = storeart::frameSprite("StoreAlert/NoAds.png");
        text->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        badge->addChild(text);
        addChild(badge, -1);
    }

    // Sixteen bytes hold even the longest int, eleven characters, with the percent sign and the
    // terminator.
    char discount[16];
    std::snprintf(discount, sizeof discount, "%d%%", cfg->getBaseDiscount());
    QXLabelSpriteFrame* discountLabel =
        QXLabelSpriteFrame::create(discount, "StoreAlert/DiscountNumber/", nullptr);
    engine::Sprite* free = storeart::frameSprite("StoreAlert/free.png");
    const int language = qorvex::QXLanguageHelper::getCurrentLanguage();
    // In both Chinese settings the picture goes above the number; in other languages the two
    // heights swap.
    const bool pictureAbove =
        language == qorvex::kQXLanguageSimplifiedChinese || language == qorvex::kQXLanguageTraditionalChinese;
    const float left = 60 * unit;
    if (discountLabel) {
        discountLabel->setScale(0.6f);
        discountLabel->setPosition(left, pictureAbove ? size.height * 0.3f : size.height * 0.68f);
        addChild(discountLabel);
    }
    free->setPosition(left, pictureAbove ? size.height * 0.68f : size.height * 0.3f);
    addChild(free);

    if (cfg->isBestValue()) {
        engine::Sprite* best = storeart::frameSprite("StoreAlert/BestValue.png");
        best->setScale(0.8f);
        best->setAnchorPoint(engine::Point(1, 1));
        best->setPosition(size.width, size.height);
        addChild(best, 2);
    }
    if (cfg->isHot()) {
        engine::Sprite* hot = storeart::frameSprite("StoreAlert/hot.png");
        hot->setScale(0.8f);
        hot->setAnchorPoint(engine::Point(1, 1));
        hot->setPosition(size.width, size.height);
        addChild(hot, 2);
    }
    return true;
}
