#include "lobby/LobbyArt.h"

#include "ui/LayerBoard.h"

#include "kit/LocalizedNames.h"
#include "kit/QXLocalizedString.h"
#include "kit/QXResolutionHelper.h"

#include "engine/base/String.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

engine::Sprite* LobbyArt::frameSprite(const std::string& frameName) {
    engine::Sprite* sprite = nullptr;
    if (engine::SpriteFrameCache::shared().spriteFrameByName(frameName)) {
        sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    }
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* LobbyArt::fileSprite(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

void LobbyArt::loadWithTwin(const char* key) {
    LayerBoard::loadTextureForKey(key);
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::loadTextureForKey(twin->getCString());
    }
}

void LobbyArt::unloadWithTwin(const char* key) {
    LayerBoard::unloadTextureForKey(key);
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::unloadTextureForKey(twin->getCString());
    }
}

std::string LobbyArt::localizedFont(const char* key) {
    engine::String* file =
        qorvex::QXLocalizedString::sharedInstance()->getLocalizedFile(key, qorvex::kLocalizedFileTypeFnt);
    return file ? file->getCString() : std::string(key) + ".fnt";
}

bool LobbyArt::isWideFit() {
    return qorvex::QXResolutionHelper::sharedResolutionHelper()->getFitResolutionType() ==
           qorvex::kQXFitResolution_480x854;
}

engine::Point LobbyArt::fitPoint(const engine::Point& at800, const engine::Point& at854) {
    return isWideFit() ? at854 : at800;
}

std::string LobbyArt::fillNumbers(const std::string& format, std::initializer_list<long long> numbers) {
    std::string text;
    auto next = numbers.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            text.push_back('%');
            ++i;
        } else if (c == '%' && i + 1 < format.size() && format[i + 1] == 'd' && next != numbers.end()) {
            text += std::to_string(*next++);
            ++i;
        } else {
            text.push_back(c);
        }
    }
    return text;
}
