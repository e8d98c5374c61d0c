/*
 * Loads the game's property lists on demand and keeps them, and works out layout numbers, button
 * positions and level formulas. The shared object creates its empty caches when it is made, and
 * the getters for numbered files look there before they read a file. Some files can be overridden
 * by edited copies while the editor mode is on, and those bypass the cache. The layout numbers are
 * separate: they stay zero until `initGameConfig` has run on the fitted screen.
 */
#include "config/GameConfig.h"

#include "kit/SharedInstance.h"

#include "config/PayLineUICfg.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Numeric.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "kit/QXResNumber.h"
#include "kit/QXResPoint.h"
#include "kit/QXResolutionHelper.h"

#include <string>

using qorvex::QXResNumber;
using qorvex::QXResolutionHelper;
using qorvex::QXResPoint;

namespace {

const int kSlotsType1001 = 1001;

// "GameCfg/Slots_<n>/<prefix><n>.plist", the file of a machine.
std::string machineFile(const char* prefix, int number) {
    // The number appears twice, in the folder and in the file name: prefix "PayLine_" with 1001
    // gives "GameCfg/Slots_1001/PayLine_1001.plist".
    return "GameCfg/" + slotsKey(number) + "/" + prefix + std::to_string(number) + ".plist";
}

qorvex::SharedInstance<GameConfig> s_config;

} // namespace

std::string slotsKey(int slotsType) {
    return "Slots_" + std::to_string(slotsType);
}

GameConfig* GameConfig::sharedGameConfig() {
    // Creation and `init` are separate steps, and neither sets the layout numbers, which need the
    // screen and so wait for `initGameConfig`.
    return s_config.get([] { return new GameConfig(); }, [](GameConfig* config) { config->init(); });
}

// The getters for numbered files use these caches without a null check, so each one must exist
// before the first lookup. The single-file lists are left null here, because null is what tells
// their getters to read the file.
bool GameConfig::init() {
    m_pSlotsCfgs = engine::Dictionary::create();
    m_pReelCfgs = engine::Dictionary::create();
    m_pRewardCfgs = engine::Dictionary::create();
    m_pSymbolCfgs = engine::Dictionary::create();
    m_pBonusGameCfgs = engine::Dictionary::create();
    m_pPayLineUICfgs = engine::Dictionary::create();
    m_pPayLineCfgs = engine::Dictionary::create();
    return true;
}

void GameConfig::initGameConfig() {
    m_fSlotsTableViewCellWidth = QXResNumber::create(170.0f, 170.0f, 240.0f, 260.0f, 370.0f)->floatValue();
    m_fSlotsTableViewCellHeight =
        static_cast<float>(QXResNumber::create(205, 205, 290, 290, 450)->intValue());
    m_fSymbolSpriteWidth = QXResNumber::create(84.0f, 92.0f, 135.0f, 135.0f, 160.0f)->floatValue();
    m_fSymbolSpriteHeight = QXResNumber::create(67.0f, 67.0f, 102.0f, 102.0f, 164.0f)->floatValue();
    m_fPayLinePointOffset = QXResNumber::create(4.0f, 4.0f, 6.0f, 6.0f, 10.0f)->floatValue();
    m_fCornerRadius = QXResNumber::create(20.0f, 20.0f, 20.0f, 20.0f, 20.0f)->floatValue();

    // Only the 768x1024 layout is worked out from the real window width; the other four take fixed
    // x positions from the tables below.
    const float halfWidth = engine::Director::shared().getWinSize().width / 2.0f;
    const float small0[] = {72.0f, 156.0f, 240.0f, 324.0f, 408.0f};
    const float small1[] = {98.5f, 190.5f, 282.5f, 374.5f, 466.5f};
    const float art7[] = {208.0f, 424.0f, 640.0f, 856.0f, 1072.0f};
    const float art8[] = {251.0f, 467.0f, 683.0f, 899.0f, 1115.0f};
    // Pointers to the five members let the loop write them in order A to E, the same order as the
    // columns of the tables.
    engine::Point* reels[] = {&m_reelSpritePositionA, &m_reelSpritePositionB, &m_reelSpritePositionC,
                              &m_reelSpritePositionD, &m_reelSpritePositionE};
    for (int i = 0; i < 5; ++i) {
        QXResPoint* point = QXResPoint::create();
        // The reels stand 165 points apart with the third in the middle, since `i - 2` runs from
        // -2 to 2. In a window 1024 wide this gives 182, 347, 512, 677 and 842.
        point->setPoint(engine::Point(halfWidth + 165.0f * static_cast<float>(i - 2), 167.0f),
                        qorvex::kQXFitResolution_768x1024);
        point->setPoint(engine::Point(small0[i], 77.0f), qorvex::kQXFitResolution_320x480);
        point->setPoint(engine::Point(small1[i], 77.0f), qorvex::kQXFitResolution_320x568);
        point->setPoint(engine::Point(art7[i], 168.0f), qorvex::kQXResolution_768x1280);
        point->setPoint(engine::Point(art8[i], 168.0f), qorvex::kQXResolution_768x1366);
        *reels[i] = point->getPoint();
    }
}

engine::Array* GameConfig::loadArrayCfgFromPlist(const std::string& path) const {
    return engine::PropertyList::readArray(path);
}

engine::Dictionary* GameConfig::loadDictionaryCfgFromPlist(const std::string& path) const {
    return engine::PropertyList::readDictionary(path);
}

// `field` is a reference to the member, so the assignment fills the cache itself. A failed load
// leaves it null, and the next call tries the file again.
engine::Dictionary* GameConfig::keptDictionary(engine::Ref<engine::Dictionary>& field, const char* path) {
    if (!field) {
        field = loadDictionaryCfgFromPlist(path);
    }
    return field;
}

engine::Array* GameConfig::getBetCfg() {
    if (!m_pBetCfg) {
        m_pBetCfg = loadArrayCfgFromPlist("GameCfg/Bet.plist");
    }
    return m_pBetCfg;
}

engine::Dictionary* GameConfig::getIAPProductCfg() {
    return keptDictionary(m_pIAPProductCfg, "GameCfg/IAPProductCfg.plist");
}

engine::Dictionary* GameConfig::getMiniSlotsCfg() {
    return keptDictionary(m_pMiniSlotsCfg, "GameCfg/MiniSlotsCfg.plist");
}

engine::Dictionary* GameConfig::getTurnTableCfg() {
    return keptDictionary(m_pTurnTableCfg, "GameCfg/TurnTable.plist");
}

engine::Dictionary* GameConfig::getLevelAdditionCfg() {
    return keptDictionary(m_pLevelAdditionCfg, "GameCfg/LevelAdditionCfg.plist");
}

// The prefix and number form both the cache key and the file name, so "Symbol_" with 12 is kept
// under "Symbol_12". A file that does not load is not cached: the caller gets null, and the next
// call reads again.
engine::Dictionary* GameConfig::keyedDictionary(engine::Dictionary* cache, const char* prefix, int number) {
    const std::string key = prefix + std::to_string(number);
    if (engine::Dictionary* cached = engine::cast<engine::Dictionary>(cache->objectForKey(key))) {
        return cached;
    }
    engine::Dictionary* cfg = loadDictionaryCfgFromPlist(machineFile(prefix, number));
    if (cfg) {
        cache->setObject(cfg, key);
    }
    return cfg;
}

// Looks for the edited copy first, then the cache, then the bundled file. With the editor mode on,
// the files are read anew on every call, so changes on disk show at once, but two calls return
// different objects and a caller must not count on getting the same one.
engine::Dictionary* GameConfig::editableDictionary(engine::Dictionary* cache, const char* prefix,
                                                   int number) {
    const std::string key = prefix + std::to_string(number);
    const std::string file = slotsKey(number) + "/" + key + ".plist";
    const std::string editedPath = engine::FileUtils::shared().writablePath() + file;
    if (isEditorMode() && engine::FileUtils::shared().isFileExist(editedPath)) {
        // The edited copy is returned without being cached, so it does not linger once the editor
        // mode is off. If it exists but cannot be read, the bundled file is used instead.
        if (engine::Dictionary* edited = loadDictionaryCfgFromPlist(editedPath)) {
            return edited;
        }
    }
    // The cache is skipped in editor mode. The bundled file read below then replaces the entry
    // under the same key, and the cache's hold on the earlier dictionary ends.
    if (!isEditorMode()) {
        if (engine::Dictionary* cached = engine::cast<engine::Dictionary>(cache->objectForKey(key))) {
            return cached;
        }
    }
    engine::Dictionary* cfg = loadDictionaryCfgFromPlist("GameCfg/" + file);
    if (cfg) {
        cache->setObject(cfg, key);
    }
    return cfg;
}

engine::Dictionary* GameConfig::getSlotsCfg(int slotsType) {
    return keyedDictionary(m_pSlotsCfgs, "Slots_", slotsType);
}

engine::Dictionary* GameConfig::getSymbolCfg(int symbolId) {
    return keyedDictionary(m_pSymbolCfgs, "Symbol_", symbolId);
}

engine::Dictionary* GameConfig::getReelCfg(int reelId) {
    return editableDictionary(m_pReelCfgs, "Reel_", reelId);
}

engine::Dictionary* GameConfig::getRewardCfg(int rewardId) {
    return editableDictionary(m_pRewardCfgs, "Reward_", rewardId);
}

engine::Dictionary* GameConfig::getBonusGameCfg(int bonusType) {
    return editableDictionary(m_pBonusGameCfgs, "Bonus_", bonusType);
}

// The cache is keyed by the machine number itself, not by a text key as in `keyedDictionary`.
engine::Array* GameConfig::getPayLineCfg(int slotsType) {
    if (engine::Array* cached = engine::cast<engine::Array>(m_pPayLineCfgs->objectForKey(slotsType))) {
        return cached;
    }
    engine::Array* payLines = loadArrayCfgFromPlist(machineFile("PayLine_", slotsType));
    if (payLines) {
        m_pPayLineCfgs->setObject(payLines, slotsType);
        // Set once by the first machine that loads and not changed by later ones, so the overload
        // without a number does not follow a change of machine.
        if (!m_pPayLineCfg) {
            m_pPayLineCfg = payLines;
        }
    }
    return payLines;
}

engine::Array* GameConfig::getPayLineUICfg(int lineCount) {
    if (engine::Array* cached = engine::cast<engine::Array>(m_pPayLineUICfgs->objectForKey(lineCount))) {
        return cached;
    }
    engine::Array* layouts = engine::Array::create();
    engine::Array* file =
        loadArrayCfgFromPlist("UICfg/PayLineMenuItem_" + std::to_string(lineCount) + ".plist");
    // The empty array is returned without being cached, so a missing file is looked for again on
    // the next call. Callers can loop over the result without a null check.
    if (!file) {
        return layouts;
    }
    for (engine::Object* item : *file) {
        // Entries that give no layout are left out, so an index in the result can differ from the
        // index in the file.
        if (PayLineUICfg* layout = PayLineUICfg::createWithCfg(engine::cast<engine::Dictionary>(item))) {
            layouts->addObject(layout);
        }
    }
    m_pPayLineUICfgs->setObject(layouts, lineCount);
    return layouts;
}

// Searches the layouts in file order, and the first match wins. `left` chooses both the type that
// is compared and the position that is returned, so a pay line listed only on the right is not
// found with `left` set.
engine::Point GameConfig::getPayLineMenuItemPotion(int lineCount, int payLineType, bool left) {
    for (engine::Object* item : *getPayLineUICfg(lineCount)) {
        PayLineUICfg* layout = engine::cast<PayLineUICfg>(item);
        if (!layout) {
            continue;
        }
        if (left ? layout->getPayLineType_left() == payLineType
                 : layout->getPayLineType_right() == payLineType) {
            return left ? layout->getLeftPosition() : layout->getRightPosition();
        }
    }
    return engine::Point();
}

QXResPoint* GameConfig::parsePayLineCfg(engine::Dictionary* cfg) {
    // The player's current machine and line count: no machine is current yet.
    return parsePayLineCfg(cfg, 0, 0);
}

// Other machines get the layout's position untouched. For machine 1001, line counts 9, 15 and 20
// replace x, 25 shifts it, and any other count leaves it alone; y is kept in every case.
QXResPoint* GameConfig::parsePayLineCfg(engine::Dictionary* cfg, int currentSlotsType, int maxLineCount) {
    QXResPoint* position = PayLineUICfg::positionFromCfg(cfg);
    if (currentSlotsType != kSlotsType1001) {
        return position;
    }
    const float width = engine::Director::shared().getWinSize().width;
    engine::Point point = position->getPoint();
    // The side is decided by the position before the move, and a point exactly in the middle
    // counts as right.
    const bool leftHalf = point.x < width / 2.0f;
    if (maxLineCount == 9 || maxLineCount == 15 || maxLineCount == 20) {
        QXResNumber* inset = QXResNumber::create();
        inset->setNumber(32, qorvex::kQXFitResolution_768x1024);
        inset->setNumber(14, qorvex::kQXFitResolution_320x480);
        inset->setNumber(15, qorvex::kQXFitResolution_320x568);
        inset->setNumber(37, qorvex::kQXResolution_768x1280);
        inset->setNumber(80, qorvex::kQXResolution_768x1366);
        // The layout's own x is dropped, so the buttons of a side line up in one column. On a
        // screen 480 wide with inset 14, they stand at 14 and 466.
        point.x = leftHalf ? inset->floatValue() : width - inset->floatValue();
    } else if (maxLineCount == 25) {
        QXResNumber* shift = QXResNumber::create();
        shift->setNumber(30, qorvex::kQXFitResolution_768x1024);
        shift->setNumber(3, qorvex::kQXFitResolution_320x480);
        shift->setNumber(22, qorvex::kQXFitResolution_320x568);
        shift->setNumber(25, qorvex::kQXResolution_768x1280);
        // Moves both sides outwards from the layout's own x. With a shift of 3 on a width of 480,
        // 20 becomes 17 and 460 becomes 463.
        point.x += leftHalf ? -shift->floatValue() : shift->floatValue();
    } else {
        return position;
    }
    QXResPoint* moved = QXResPoint::create();
    // The point was worked out for the current screen, so it is stored under that resolution
    // alone. The result is not meant to be kept for another one.
    moved->setPoint(point, QXResolutionHelper::sharedResolutionHelper()->getFitResolutionType());
    return moved;
}

// Codes 4 and 5 have no entry and end up as "Unknow", like any number outside the table. That key
// differs from the "ErrorCodeUnknow" of code 13, so the two cases stay apart.
engine::String* GameConfig::getIAPErrorCodeMessage(int errorCode) {
    const char* key = "Unknow";
    switch (errorCode) {
    case 0:
        key = "ErrorCodeUserCancel";
        break;
    case 1:
        key = "ErrorCodeIAPDisable";
        break;
    case 2:
        key = "ErrorCodeInvalidProduct";
        break;
    case 3:
        key = "ErrorCodeRequestFailed";
        break;
    case 6:
        key = "ErrorCodeIAPServiceIniting";
        break;
    case 7:
        key = "ErrorCodeIAPServiceInitFailed";
        break;
    case 8:
        key = "ErrorCodeBillingUnavailable";
        break;
    case 9:
        key = "ErrorCodeDeveloperError";
        break;
    case 10:
        key = "ErrorCodePurchaseError";
        break;
    case 11:
        key = "ErrorCodeProductOwned";
        break;
    case 12:
        key = "ErrorCodeProductNotOwned";
        break;
    case 13:
        key = "ErrorCodeUnknow";
        break;
    default:
        break;
    }
    return engine::String::create(key);
}

// Level 1 gives 60 + 1000 + 540 + 1400 = 3,000 and level 2 gives 6,960. Without the check for
// level 0 and below, level 0 would give the constant 1,400.
long long GameConfig::getLevelExp(int level) {
    if (level <= 0) {
        return 0;
    }
    // The cubic term alone passes the 64-bit range from about level 535,000 on. In 128 bits the
    // sum is exact for any `int` level, and it is brought into 64 bits only at the end.
    const __int128 n = level;
    return engine::clampToInt64(60 * n * n * n + 1000 * n * n + 540 * n + 1400);
}

long long GameConfig::getOldLevelExp(int level) {
    if (level <= 0) {
        return 0;
    }
    const __int128 n = level;
    // Level 1 gives 60 x (1 + 5 - 1) = 300 and level 2 gives 60 x 17 = 1,020. These numbers are
    // not interchangeable with those of `getLevelExp`, so a saved value must be read with the
    // formula it was written with.
    return engine::clampToInt64(60 * (n * n * n + 5 * n - 1));
}

long long GameConfig::getLevelBonus(int level) {
    // The `LL` makes the product 64-bit; at level 300,000 it is 3,000,000,000, more than a 32-bit
    // `int` holds. Unlike the experience formulas there is no floor, so a negative level gives a
    // negative amount.
    return 10000LL * level;
}
