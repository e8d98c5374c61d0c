/*
 * Turns measures taken on the 1280 x 768 art into those of the design resolution in use, and makes
 * sprites from cached frames. point, number and decoration each register one value per design on a
 * QXRes object and read back the one it selects.
 */
#include "game/HubArt.h"

#include "kit/QXLanguageHelper.h"
#include "kit/QXResNumber.h"
#include "kit/QXResPoint.h"
#include "kit/QXResolutionHelper.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

namespace hubart {

namespace {

// The 480 x 320 and 1024 x 768 windows against the 1280 x 768 art.
const float kSmallX = 480.0f / 1280.0f;
const float kSmallY = 320.0f / 768.0f;
const float kLargeX = 1024.0f / 1280.0f;

} // namespace

// The point (640, 384) becomes (240, 160) in the 480 x 320 window and (512, 384) in the 1024 x 768
// one, where only x shrinks.
engine::Point point(float x, float y) {
    qorvex::QXResPoint* value = qorvex::QXResPoint::create();
    value->setPoint(engine::Point(x * kSmallX, y * kSmallY), qorvex::kQXFitResolution_320x480);
    value->setPoint(engine::Point(x * kLargeX, y), qorvex::kQXFitResolution_768x1024);
    value->setPoint(engine::Point(x, y), qorvex::kQXResolution_768x1280);
    return value->getPoint();
}

// Lengths follow the height ratio, widths included: 96 becomes 40 in the small window and stays 96
// in the other two.
float number(float value) {
    qorvex::QXResNumber* result = qorvex::QXResNumber::create();
    result->setNumber(value * kSmallY, qorvex::kQXFitResolution_320x480);
    result->setNumber(value, qorvex::kQXFitResolution_768x1024);
    result->setNumber(value, qorvex::kQXResolution_768x1280);
    return result->floatValue();
}

engine::Sprite* decoration(const std::string& name, float fit9Y, float fit0Y, float artY) {
    const float w = engine::Director::shared().getWinSize().width;
    qorvex::QXResPoint* at = qorvex::QXResPoint::create();
    at->setPoint(engine::Point(w / 2, fit9Y), qorvex::kQXFitResolution_768x1024);
    at->setPoint(engine::Point(w / 2, fit0Y), qorvex::kQXFitResolution_320x480);
    // Only x is multiplied by the content scale; artY is used as given, so callers pass it in art
    // pixels.
    at->setPoint(
        engine::Point(w / 2 * qorvex::QXResolutionHelper::getFitContentScale(qorvex::kQXResolution_768x1280),
                      artY),
        qorvex::kQXResolution_768x1280);
    engine::Sprite* sprite = frame(name);
    sprite->setAnchorPoint(engine::Point(0.5f, 1));
    sprite->setPosition(at->getPoint());
    return sprite;
}

engine::Sprite* frame(const std::string& name) {
    engine::Sprite* sprite = nullptr;
    // The cache is asked first, and the empty sprite lets callers position and fill the result
    // without a null check.
    if (engine::SpriteFrameCache::shared().spriteFrameByName(name)) {
        sprite = engine::Sprite::createWithSpriteFrameName(name);
    }
    return sprite ? sprite : engine::Sprite::create();
}

bool isRussian() {
    return qorvex::QXLanguageHelper::getCurrentLanguage() == qorvex::kQXLanguageRussian;
}

} // namespace hubart
