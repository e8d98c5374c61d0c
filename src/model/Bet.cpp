/*
 * Builds one bet step from its dictionary, reading 1 for a bet value or unlock level that is
 * missing.
 */
#include "model/Bet.h"

#include "kit/DictionaryPath.h"

Bet* Bet::createWithCfg(engine::Dictionary* cfg) {
    Bet* bet = new Bet();
    bet->initWithCfg(cfg);
    return engine::autoreleased(bet);
}

bool Bet::initWithCfg(engine::Dictionary* cfg) {
    m_nBetValue = intAtPath(cfg, "BetValue", 1);
    m_nUnlockLevel = intAtPath(cfg, "UnlockLevel", 1);
    return true;
}
