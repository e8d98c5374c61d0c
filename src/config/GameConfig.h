#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {
class String;
}
namespace qorvex {
class QXResPoint;
}

// "Slots_<n>": a machine's folder under GameCfg/ and its key in the player's saves.
std::string slotsKey(int slotsType);

// The game's read-only configuration property lists, each read once and kept, and the
// layout numbers and level formulas that depend on them or on the screen.
class GameConfig : public engine::Object {
public:
    static GameConfig* sharedGameConfig();
    bool init();
    // The layout numbers of the fitted screen; run once after the screen is fitted.
    void initGameConfig();
    // The property lists are plain files: nothing to do.
    void encryptGameCfg() {}
    void decryptGameCfg() {}

    // A property list through the resource search paths; null when missing or unreadable.
    engine::Array* loadArrayCfgFromPlist(const std::string& path) const;
    engine::Dictionary* loadDictionaryCfgFromPlist(const std::string& path) const;

    virtual engine::Array* getBetCfg();
    // The pay lines of the first machine whose pay lines were read.
    virtual engine::Array* getPayLineCfg() { return m_pPayLineCfg; }
    virtual engine::Dictionary* getIAPProductCfg();
    virtual float getSymbolSpriteWidth() { return m_fSymbolSpriteWidth; }
    virtual float getSymbolSpriteHeight() { return m_fSymbolSpriteHeight; }
    virtual float getCornerRadius() { return m_fCornerRadius; }
    virtual float getSlotsTableViewCellWidth() { return m_fSlotsTableViewCellWidth; }
    virtual float getSlotsTableViewCellHeight() { return m_fSlotsTableViewCellHeight; }
    virtual engine::Point getReelSpritePosition_A() { return m_reelSpritePositionA; }
    virtual engine::Point getReelSpritePosition_B() { return m_reelSpritePositionB; }
    virtual engine::Point getReelSpritePosition_C() { return m_reelSpritePositionC; }
    virtual engine::Point getReelSpritePosition_D() { return m_reelSpritePositionD; }
    virtual engine::Point getReelSpritePosition_E() { return m_reelSpritePositionE; }
    virtual float getPayLinePointOffset() { return m_fPayLinePointOffset; }

    engine::Dictionary* getSlotsCfg(int slotsType);
    // The reel, reward and bonus files may be replaced by edited copies in the writable
    // folder while the editor mode is on.
    engine::Dictionary* getReelCfg(int reelId);
    engine::Dictionary* getRewardCfg(int rewardId);
    engine::Dictionary* getSymbolCfg(int symbolId);
    engine::Array* getPayLineCfg(int slotsType);
    engine::Dictionary* getBonusGameCfg(int bonusType);
    engine::Dictionary* getMiniSlotsCfg();
    engine::Dictionary* getTurnTableCfg();
    engine::Dictionary* getLevelAdditionCfg();
    // The pay-line button pairs of a line count, in file order; empty when the file is missing.
    engine::Array* getPayLineUICfg(int lineCount);
    // The position of a pay line's button; the zero point when no layout names it.
    engine::Point getPayLineMenuItemPotion(int lineCount, int payLineType, bool left);
    // A layout's position, moved to the edges for the pay-line counts of machine 1001.
    qorvex::QXResPoint* parsePayLineCfg(engine::Dictionary* cfg);
    qorvex::QXResPoint* parsePayLineCfg(engine::Dictionary* cfg, int currentSlotsType, int maxLineCount);

    // The analytics key of a store error code; "Unknow" for codes outside the table.
    engine::String* getIAPErrorCodeMessage(int errorCode);

    // The experience of a level (0 for level 0 and below), in 64 bits.
    long long getLevelExp(int level);
    // The experience formula of older saves.
    long long getOldLevelExp(int level);
    // Coins credited on reaching a level.
    long long getLevelBonus(int level);
    int getLuckySpinCoins() { return 500; }

    // The developer editor mode of the machine files (off at start, never saved).
    bool isEditorMode() const { return m_bEditorMode; }
    void setEditorMode(bool on) { m_bEditorMode = on; }

private:
    GameConfig() = default;
    engine::Dictionary* keptDictionary(engine::Ref<engine::Dictionary>& field, const char* path);
    engine::Dictionary* keyedDictionary(engine::Dictionary* cache, const char* prefix, int number);
    engine::Dictionary* editableDictionary(engine::Dictionary* cache, const char* prefix, int number);

    engine::Ref<engine::Array> m_pBetCfg;
    engine::Ref<engine::Array> m_pPayLineCfg;
    engine::Ref<engine::Dictionary> m_pIAPProductCfg;
    float m_fSymbolSpriteWidth = 0.0f;
    float m_fSymbolSpriteHeight = 0.0f;
    float m_fCornerRadius = 0.0f;
    float m_fSlotsTableViewCellWidth = 0.0f;
    float m_fSlotsTableViewCellHeight = 0.0f;
    engine::Point m_reelSpritePositionA;
    engine::Point m_reelSpritePositionB;
    engine::Point m_reelSpritePositionC;
    engine::Point m_reelSpritePositionD;
    engine::Point m_reelSpritePositionE;
    float m_fPayLinePointOffset = 0.0f;
    engine::Ref<engine::Dictionary> m_pSlotsCfgs;
    engine::Ref<engine::Dictionary> m_pReelCfgs;
    engine::Ref<engine::Dictionary> m_pRewardCfgs;
    engine::Ref<engine::Dictionary> m_pSymbolCfgs;
    engine::Ref<engine::Dictionary> m_pLevelAdditionCfg;
    engine::Ref<engine::Dictionary> m_pBonusGameCfgs;
    engine::Ref<engine::Dictionary> m_pMiniSlotsCfg;
    engine::Ref<engine::Dictionary> m_pPayLineUICfgs;
    engine::Ref<engine::Dictionary> m_pTurnTableCfg;
    engine::Ref<engine::Dictionary> m_pPayLineCfgs;
    bool m_bEditorMode = false;
};
