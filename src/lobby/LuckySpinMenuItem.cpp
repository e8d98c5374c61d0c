/*
 * Builds the wheel's spin button from two picture holders of equal size, with the word picture and
 * a price row laid over them as children of the item. create() ends by calling updateAfterSpin(),
 * which makes the price row on its first run and afterwards just rewrites the number, so a changed
 * price shows once that method is called again.
 */
#include "lobby/LuckySpinMenuItem.h"

#include "lobby/FeatureArt.h"

#include "config/GameConfig.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/LayerColor.h"

#include <string>

namespace {

// A 178 x 177 art-pixel holder with the button picture centred.
engine::Node* face(const char* picture) {
    const engine::Size size(FeatureArt::points(178.0f), FeatureArt::points(177.0f));
    engine::LayerColor* holder =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width, size.height);
    holder->setCascadeOpacityEnabled(true);
    engine::Sprite* button = FeatureArt::frameSprite(picture);
    button->setPosition(size.width / 2, size.height / 2);
    holder->addChild(button);
    return holder;
}

} // namespace

LuckySpinMenuItem* LuckySpinMenuItem::create() {
    auto* item = new LuckySpinMenuItem();
    if (!item->initWithNormalSprite(face("LuckySpinAlert/button_spin_1.png"),
                                    face("LuckySpinAlert/button_spin_2.png"), nullptr, nullptr, nullptr)) {
        // Nothing else owns the item yet, so the failed path gives up the reference from new by
        // hand; the good path hands it to the autorelease call.
        item->release();
        return nullptr;
    }
    const engine::Size size = item->getContentSize();
    engine::Sprite* spin = FeatureArt::frameSprite("LuckySpinAlert/spin.png");
    spin->setPosition(size.width / 2, size.height * 0.6f);
    item->addChild(spin, 1);
    item->updateAfterSpin();
    return engine::autoreleased(item);
}

int LuckySpinMenuItem::getSpinCost() const {
    return GameConfig::sharedGameConfig()->getLuckySpinCoins();
}

void LuckySpinMenuItem::updateAfterSpin() {
    const engine::Size size = getContentSize();
    // The icon stands for the whole row: once it exists, the label is not tried again either, even
    // if its creation gave null.
    if (!m_pCoinIcon) {
        m_pCoinIcon = FeatureArt::frameSprite("LuckySpinAlert/icon_coins.png");
        m_pCoinIcon->setAnchorPoint(engine::Point(0.0f, 0.5f));
        m_pCoinIcon->setPosition(size.width / 2, size.height * 0.3f);
        addChild(m_pCoinIcon, 1);
        m_pPriceLabel = QXLabelSpriteFrame::create("0", "LuckySpinAlert/SpinNumber/", nullptr);
        if (m_pPriceLabel) {
            // The label's right edge meets the icon's left edge at the middle, so a longer price
            // grows to the left.
            m_pPriceLabel->setAnchorPoint(engine::Point(1.0f, 0.5f));
            m_pPriceLabel->setCharacterOffset(engine::Point(-4.0f, 0.0f));
            m_pPriceLabel->setPosition(size.width / 2, size.height * 0.3f);
            addChild(m_pPriceLabel, 1);
        }
    }
    if (m_pPriceLabel) {
        m_pPriceLabel->setString(std::to_string(getSpinCost()).c_str());
    }
}
