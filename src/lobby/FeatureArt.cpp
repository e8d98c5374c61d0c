/*
 * Builds sprites from the shared frame cache or from picture files, with an empty sprite as the
 * fallback, so callers can position and nest the result without a null check. The composed
 * pictures go through frameSprite and inherit that fallback. Frames are found once their sheet is
 * in the cache, so loadSheetWithTwin belongs before the sprite calls.
 */
#include "lobby/FeatureArt.h"

#include "kit/QXLocalizedString.h"
#include "kit/QXResolutionHelper.h"
#include "ui/LayerBoard.h"

#include "engine/base/String.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <cstdio>

namespace {

// The 768x1280 art is drawn at content scale 1.6 of the 480-point fits.
constexpr float kArtContentScale = 1.6f;

} // namespace

engine::Sprite* FeatureArt::frameSprite(const std::string& frame) {
    engine::Sprite* sprite = nullptr;
    if (engine::SpriteFrameCache::shared().spriteFrameByName(frame)) {
        sprite = engine::Sprite::createWithSpriteFrameName(frame);
    }
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* FeatureArt::fileSprite(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* FeatureArt::faceWithOverlay(const std::string& face, const std::string& overlay) {
    engine::Sprite* base = frameSprite(face);
    engine::Sprite* top = frameSprite(overlay);
    const engine::Size size = base->getContentSize();
    top->setPosition(size.width / 2, size.height / 2);
    base->addChild(top, 1);
    // The two cascade flags make a fade or tint of the face reach the overlay as well.
    base->setCascadeOpacityEnabled(true);
    base->setCascadeColorEnabled(true);
    return base;
}

// Dividing by 1.6 turns 768x1280 pixels into 480x800 points; 70 pixels give 43.75.
float FeatureArt::points(float artPixels) {
    return artPixels / kArtContentScale;
}

engine::Point FeatureArt::points(float x, float y) {
    return engine::Point(points(x), points(y));
}

void FeatureArt::loadSheetWithTwin(const char* key) {
    LayerBoard::loadTextureForKey(key);
    // The localised string is itself a sheet key; without one, the base sheet is all that loads.
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::loadTextureForKey(twin->getCString());
    }
}

void FeatureArt::unloadSheetWithTwin(const char* key) {
    LayerBoard::unloadTextureForKey(key);
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::unloadTextureForKey(twin->getCString());
    }
}

std::string FeatureArt::countdownText(long long seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    char text[32];
    // 3725 gives 01:02:05. Hours do not roll over into days: 90000 gives 25:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds % 3600 / 60,
                  seconds % 60);
    return text;
}

engine::Sprite* FeatureArt::addScaledPicture(engine::Node* node, const std::string& frame, int zOrder) {
    const float scale = qorvex::QXResolutionHelper::getBackgroundContentScale();
    engine::Sprite* picture = frameSprite(frame);
    picture->setScale(scale);
    picture->setCascadeOpacityEnabled(true);
    // The content size leaves the scale out, so it is multiplied in: 400 points at scale 1.2 make
    // the node 480 wide with the picture at 240.
    const engine::Size size(picture->getContentSize().width * scale,
                            picture->getContentSize().height * scale);
    node->setContentSize(size);
    picture->setPosition(size.width / 2, size.height / 2);
    node->addChild(picture, zOrder);
    return picture;
}
