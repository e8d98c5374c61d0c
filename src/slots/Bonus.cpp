/*
 * Maps a bonus type to its model class and runs the set-up that the models share. The type must be
 * stored before loadCfg, which looks the configuration up by it. setCfg returns nothing, so a
 * model reports a file it cannot play through refuseCfg, and loadCfg turns that flag into its
 * result.
 */
#include "slots/Bonus.h"

#include "slots/Bonus_1.h"
#include "slots/Bonus_1001.h"
#include "slots/Bonus_2.h"
#include "slots/Bonus_3.h"
#include "slots/Bonus_4.h"
#include "slots/Bonus_5.h"
#include "slots/SlotsDefine.h"

#include "config/GameConfig.h"
#include "kit/LogUtil.h"

namespace {

// A new model of the type, not yet initialised; null for a type without a model.
Bonus* newModelOfType(int bonusType) {
    switch (bonusType) {
    case kBonusType1:
        return new Bonus_1();
    case kBonusType2:
        return new Bonus_2();
    case kBonusType3:
        return new Bonus_3();
    case kBonusType4:
        return new Bonus_4();
    case kBonusType5:
        return new Bonus_5();
    case kBonusType1001:
        return new Bonus_1001();
    default:
        return nullptr;
    }
}

} // namespace

Bonus* Bonus::createWithType(int bonusType) {
    Bonus* bonus = newModelOfType(bonusType);
    if (!bonus) {
        return nullptr;
    }
    return engine::autoreleasedIf(bonus, bonus->initWithType(bonusType) && bonus->loadCfg());
}

bool Bonus::initWithType(int bonusType) {
    m_nBonusType = bonusType;
    return true;
}

engine::Array* Bonus::emptiedGiftBoxs() {
    if (!m_pGiftBoxs) {
        m_pGiftBoxs = engine::Array::create();
    }
    // The same array is handed out each time, so boxes kept from an earlier play vanish here.
    m_pGiftBoxs->removeAllObjects();
    return m_pGiftBoxs;
}

bool Bonus::loadCfg() {
    engine::Dictionary* cfg = GameConfig::sharedGameConfig()->getBonusGameCfg(m_nBonusType);
    if (!cfg) {
        LogUtil::error("不能正常解析配置表");
        return false;
    }
    // Cleared first, so that an earlier refusal does not spoil a later good file.
    m_bCfgRefused = false;
    setCfg(cfg);
    return !m_bCfgRefused;
}
