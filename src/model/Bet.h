#pragma once

#include "engine/base/Object.h"

namespace engine {
class Dictionary;
}

// One step of the bet table: the bet per line and the player level that opens it.
class Bet : public engine::Object {
public:
    // Reads "BetValue" and "UnlockLevel" (1 each when missing); never fails.
    static Bet* createWithCfg(engine::Dictionary* cfg);

    virtual int getBetValue() const { return m_nBetValue; }
    virtual int getUnlockLevel() const { return m_nUnlockLevel; }

protected:
    Bet() = default;
    bool initWithCfg(engine::Dictionary* cfg);

private:
    int m_nBetValue = 0;
    int m_nUnlockLevel = 1;
};
