#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <map>

namespace engine {
class Dictionary;
}

class LevelAdditionCfg;

// The level-addition table of "GameCfg/LevelAdditionCfg.plist": bands keyed by their first
// level (decimal text), each giving the extra percent of coins and gems from that level on.
class LevelAdditionHandler : public engine::Object {
public:
    static LevelAdditionHandler* getInstance();

    // The bands of the game's file (GameConfig::getLevelAdditionCfg); true.
    bool init();
    // The bands of a table: one per entry whose value is a dictionary, under the key read as
    // a decimal number; a level already present keeps its first band. Null gives none. True.
    bool initWithCfg(engine::Dictionary* cfg);

    // The band with the greatest first level at most the level; null for a level of 0 or
    // below and for levels below the first band.
    LevelAdditionCfg* getCfgByLevel(int level) const;
    // The band's extra percent; 0 without a band.
    int getLevelAdditionIntergerIAPCoins(int level) const;
    int getLevelAdditionIntergerIAPGems(int level) const;

private:
    LevelAdditionHandler() = default;

    // First level -> band; always holds -1 without a band.
    std::map<int, engine::Ref<LevelAdditionCfg>> m_bands;
};
