/*
 * Converts art lengths to the current screen, makes sprites that fall back to an empty one, and
 * starts armature movements after checking that they exist.
 */
#include "game/GameArt.h"

#include "kit/QXResNumber.h"

#include "engine/runtime/Armature.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

float GameArt::art(float length) {
    qorvex::QXResNumber* number = qorvex::QXResNumber::create();
    number->setNumber(length, qorvex::kQXResolution_768x1280);
    return number->floatValue();
}

engine::Point GameArt::artPoint(float x, float y) {
    return engine::Point(art(x), art(y));
}

engine::Sprite* GameArt::frameSprite(const std::string& frameName) {
    engine::Sprite* sprite = nullptr;
    // The cache is asked first, so a sprite is made by name only for a frame that is loaded.
    if (engine::SpriteFrameCache::shared().spriteFrameByName(frameName)) {
        sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    }
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* GameArt::fileSprite(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

bool GameArt::playOnce(engine::Armature* armature, const std::string& movement) {
    // The tests run left to right, so each pointer is checked before the next one is read through
    // it.
    if (!armature || !armature->getAnimation() || !armature->getArmatureData() ||
        !armature->getArmatureData()->movement(movement)) {
        return false;
    }
    armature->getAnimation()->play(movement, -1, 0);
    return true;
}
