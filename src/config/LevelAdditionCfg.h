#pragma once

#include "engine/base/Object.h"

namespace engine {
class Dictionary;
}

// One band of the level-addition table: the extra percent of coins and gems that purchases
// and the video bonus pay from the band's first level on.
class LevelAdditionCfg : public engine::Object {
public:
    // Reads "IAPCoins" and "IAPGems" (0 each when missing); never fails.
    static LevelAdditionCfg* createWithCfg(engine::Dictionary* cfg);

    virtual int getIAPCoinsAdditionInteger() const { return m_nIAPCoins; }
    virtual int getIAPGemsAdditionInteger() const { return m_nIAPGems; }

protected:
    LevelAdditionCfg() = default;
    bool initWithCfg(engine::Dictionary* cfg);

private:
    int m_nIAPCoins = 0;
    int m_nIAPGems = 0;
};
