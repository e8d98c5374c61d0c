#include "slots/Bonus.h"

#include "kit/LogUtil.h"
#include "model/GameConfig.h"

namespace {

// A new model of the type, not yet initialised; null for a type without a model.
Bonus* newModelOfType(int bonusType) {
    switch (bonusType) {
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
    if (!bonus->initWithType(bonusType)) {
        delete bonus;
        return nullptr;
    }
    return engine::autoreleased(bonus);
}

bool Bonus::initWithType(int bonusType) {
    m_nBonusType = bonusType;
    return true;
}

bool Bonus::loadCfg() {
    engine::Dictionary* cfg = GameConfig::sharedGameConfig()->getBonusGameCfg(m_nBonusType);
    if (!cfg) {
        LogUtil::error("不能正常解析配置表");
        return false;
    }
    setCfg(cfg);
    return true;
}
