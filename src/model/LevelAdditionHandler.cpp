/*
 * Finds the extra percent on bought coins and gems for a player level. Loading turns the table
 * into a map sorted by first level, and each lookup takes the last band that starts at or below
 * the level.
 */
#include "model/LevelAdditionHandler.h"

#include "kit/SharedInstance.h"

#include "config/GameConfig.h"
#include "config/LevelAdditionCfg.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Numeric.h"

#include <cstdlib>
#include <iterator>
#include <string>

namespace {

// The key's leading decimal number, as atoi reads it, saturated at the int range.
int levelOfKey(const std::string& key) {
    // Trailing text is ignored, so "10x" reads as 10, and a key without a leading number reads as
    // 0.
    return engine::clampToInt(std::strtol(key.c_str(), nullptr, 10));
}

qorvex::SharedInstance<LevelAdditionHandler> s_handler;

} // namespace

LevelAdditionHandler* LevelAdditionHandler::getInstance() {
    return s_handler.get([] {
        LevelAdditionHandler* handler = new LevelAdditionHandler();
        handler->init();
        return handler;
    });
}

bool LevelAdditionHandler::init() {
    return initWithCfg(GameConfig::sharedGameConfig()->getLevelAdditionCfg());
}

bool LevelAdditionHandler::initWithCfg(engine::Dictionary* cfg) {
    m_bands.clear();
    // This null entry lies below every positive level, so a level under the first band finds it
    // and gets no band.
    m_bands.emplace(-1, nullptr);
    if (!cfg || cfg->keyType() != engine::Dictionary::KeyType::String) {
        return true;
    }
    for (const engine::Dictionary::Entry& entry : *cfg) {
        if (auto* band = engine::cast<engine::Dictionary>(entry.object.get())) {
            m_bands.emplace(levelOfKey(entry.stringKey), LevelAdditionCfg::createWithCfg(band));
        }
    }
    return true;
}

LevelAdditionCfg* LevelAdditionHandler::getCfgByLevel(int level) const {
    if (level <= 0) {
        return nullptr;
    }
    auto after = m_bands.upper_bound(level);
    if (after == m_bands.begin()) {
        return nullptr;
    }
    // With bands at 1, 10 and 20, level 15 finds 20 as the next one and steps back to 10; level 25
    // finds the end and steps back to 20.
    return std::prev(after)->second.get();
}

int LevelAdditionHandler::getLevelAdditionIntergerIAPCoins(int level) const {
    LevelAdditionCfg* band = getCfgByLevel(level);
    return band ? band->getIAPCoinsAdditionInteger() : 0;
}

int LevelAdditionHandler::getLevelAdditionIntergerIAPGems(int level) const {
    LevelAdditionCfg* band = getCfgByLevel(level);
    return band ? band->getIAPGemsAdditionInteger() : 0;
}
