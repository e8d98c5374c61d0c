/*
 * Helpers that turn names and model objects into ready nodes, paths and analytics text for the
 * store screens. The sprite helpers fall back to an empty sprite, and the code below builds on
 * that: artScale and captioned use the result without a null check. Textures are handled in pairs,
 * the plain key and the name the localised strings give for it, so a load made through
 * loadWithTwin is undone by unloadWithTwin with the same key. The text helpers read the current
 * player and the product's configuration at the moment of the call.
 */
#include "store/StoreArt.h"

#include "kit/LocalizedNames.h"
#include "kit/QXLocalizedString.h"
#include "ui/AnimateLabel.h"
#include "ui/LayerBoard.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/IAPProduct.h"

#include "config/IAPProductCfg.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/runtime/DrawNode.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <cmath>
#include <initializer_list>

namespace storeart {

namespace {

// The US dollar among the price locales of the catalogue.
constexpr int kPriceLocaleUSDollar = 1;

} // namespace

engine::Sprite* frameSprite(const std::string& frameName) {
    engine::Sprite* sprite = nullptr;
    // The cache is asked first, so a sprite is requested by name just for a frame that is loaded.
    if (engine::SpriteFrameCache::shared().spriteFrameByName(frameName)) {
        sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    }
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* fileSprite(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

void loadWithTwin(const char* key) {
    LayerBoard::loadTextureForKey(key);
    // A key without a localised string has no twin, and the plain texture alone is loaded.
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::loadTextureForKey(twin->getCString());
    }
}

void unloadWithTwin(const char* key) {
    LayerBoard::unloadTextureForKey(key);
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::unloadTextureForKey(twin->getCString());
    }
}

std::string localizedFont(const char* base) {
    engine::String* name = getLocalizedFontName(base);
    return std::string(name ? name->getCString() : base) + ".fnt";
}

void unloadLocalizedFont(const char* base) {
    engine::String* name = getLocalizedFontName(base);
    LayerBoard::unloadFontTextureForKey(name ? name->getCString() : base);
}

engine::Node* strikeNode(float width, float height, float radius) {
    engine::DrawNode* line = engine::DrawNode::create();
    line->setContentSize(engine::Size(width, height));
    line->drawSegment(engine::Point(0, 0), engine::Point(width, height), radius, engine::Color4F(1, 0, 0, 1));
    return line;
}

std::string levelText() {
    return "Level_" + std::to_string(DataSource::sharedDataSource()->getGameUser()->getLevel());
}

std::string productText(IAPProduct* product) {
    if (!product) {
        return std::string();
    }
    engine::String* id = product->getUmengEventId();
    IAPProductCfg* cfg = product->getProductCfg();
    // Rounds up, so a price of 4.99 gives "_$5"; a product without a configuration gives "_$0".
    const int dollars = cfg ? static_cast<int>(std::ceil(cfg->getPrice(kPriceLocaleUSDollar))) : 0;
    return std::string(id ? id->getCString() : "") + "_$" + std::to_string(dollars);
}

engine::Dictionary* attributes(std::initializer_list<std::pair<std::string, std::string>> pairs) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    for (const auto& pair : pairs) {
        dictionary->setObject(engine::String::create(pair.second), pair.first);
    }
    return dictionary;
}

} // namespace storeart

namespace storeart {

bool isShown(const engine::Node* node) {
    // Climbs from the node itself to the root, and one hidden ancestor is enough to answer false.
    // A null node skips the loop and counts as shown.
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace storeart

namespace storeart {

float artScale() {
    // The store's cell is 1000 pixels wide in the art.
    const float width = frameSprite("StoreAlert/cellBg.png")->getContentSize().width;
    // A cell 625 points wide gives 0.625. The same value stands in when the width is not positive,
    // so callers never scale by zero.
    return width > 0 ? width / 1000.0f : 0.625f;
}

} // namespace storeart

namespace storeart {

AnimateLabel* amountLabel(const char* frames, long long amount, const char* textureFile) {
    AnimateLabel* label = AnimateLabel::create("0", frames, textureFile);
    label->setLabelFormat(kLabelFormatWholeNumber);
    // Replaces the "0" the label was created with, without counting up. AnimateLabel raises a
    // negative amount to 0.
    label->updateLabelNumber(static_cast<double>(amount), false);
    return label;
}

engine::Node* captioned(const char* button, const char* caption, unsigned char captionOpacity) {
    engine::Sprite* picture = frameSprite(button);
    engine::Sprite* text = frameSprite(caption);
    text->setOpacity(captionOpacity);
    // The caption becomes a child of the picture, so its position is in the picture's own space,
    // where half the size is the centre.
    text->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
    picture->addChild(text);
    return picture;
}

} // namespace storeart
