/*
 * Copies the coin and gem percentages of one level band out of its dictionary into plain integers
 * when the object is created.
 */
#include "config/LevelAdditionCfg.h"

#include "kit/DictionaryPath.h"

LevelAdditionCfg* LevelAdditionCfg::createWithCfg(engine::Dictionary* cfg) {
    LevelAdditionCfg* addition = new LevelAdditionCfg();
    addition->initWithCfg(cfg);
    return engine::autoreleased(addition);
}

bool LevelAdditionCfg::initWithCfg(engine::Dictionary* cfg) {
    m_nIAPCoins = intAtPath(cfg, "IAPCoins", 0);
    m_nIAPGems = intAtPath(cfg, "IAPGems", 0);
    return true;
}
