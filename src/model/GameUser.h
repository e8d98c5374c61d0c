#pragma once

#include "model/AchievementRewardDelegate.h"

#include "kit/QXCoding.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

#include <utility>
#include <vector>

class Slots;
class SlotsData;
class SpinResult;
class Symbol;

// Posted, without object, by every credit or spend of coins, gems or boosters.
extern const char* const kNotificationUpdateCoins;
extern const char* const kNotificationUpdateGems;
extern const char* const kNotificationUpdateBoosters;
// Posted with an engine::Integer of the booster type in use (0 when the last one was used).
extern const char* const kNotificationUseBoosters;
// Posted, without object, when a video bonus was paid.
extern const char* const kNotificationClaimVideoAdsBonus;

// The player: balances of coins, gems and the four boosters, level and experience, the
// unlocked machines with their state, the machine being played and its last spin, the
// time stamps of the daily wheel, video bonus, mini slots and first-purchase offer, analytics
// counters and first-run flags.
//
// A new player (the constructor) has 2,000,000 coins, 10 gems, 3 of each booster, level 1
// and the machines that open at level 1 by level. Decoding a saved record runs on a new
// player and migrates it to the current bet and level tables; a damaged value is clamped
// or reset instead of being used. No accessor saves: the caller of a change saves.
//
// The operations: bets and lines of the current machine, paying for and drawing a spin,
// experience with its level-ups, crediting a landed spin, crediting and spending any kind of
// goods, double up, and the level's purchase factors. Amounts are exact integers: coins and
// experience in 64 bits, gems and boosters in 32; credits saturate at the largest value. The
// game scene calls, for every spin: spin(); (reels run; a level-up is presented and cleared)
// updateSpinResult(true); then freeSpin(n) for the scatter and perhaps doubleUp(pick).
class GameUser : public qorvex::QXCoding, public AchievementRewardDelegate {
public:
    // A new player, autoreleased.
    static GameUser* create();

    // Bounds of what a loaded save may hold; a value past them is brought back when loading.
    // The highest level (reached levels stop there).
    static constexpr int kMaxLevel = 10000;
    // The most free spins a machine holds.
    static constexpr int kMaxFreeSpinCount = 100000;
    // How far ahead of the clock a saved time stamp may lie (the latest a game writes is an
    // hour ahead; the rest allows for a clock that was set back).
    static constexpr long long kMaxTimeAhead = 2 * 86400;
    GameUser();
    ~GameUser() override;

    // The thirty saved keys.
    void encodeWithCoder(qorvex::QXCoder* coder) override;
    // Every saved key with its missing-key value, then the machines, bets, first-run flags,
    // daily-wheel time and level table brought up to date.
    void initWithCoder(qorvex::QXCoder* coder) override;

    virtual int getLevel() const { return m_nLevel; }
    virtual void setLevel(int level) { m_nLevel = level; }
    // Experience within the current level, and the experience that completes it.
    virtual long long getCurrentLevelExp() const { return m_lCurrentLevelExp; }
    virtual void setCurrentLevelExp(long long exp) { m_lCurrentLevelExp = exp; }
    virtual long long getNextLevelMaxExp() const { return m_lNextLevelMaxExp; }
    virtual void setNextLevelMaxExp(long long exp) { m_lNextLevelMaxExp = exp; }
    // The highest bet index open at the level (recomputed on load, not saved).
    virtual int getMaxBetIndex() const { return m_nMaxBetIndex; }
    virtual void setMaxBetIndex(int index) { m_nMaxBetIndex = index; }
    virtual long long getCoinsCount() const { return m_lCoinsCount; }
    virtual void setCoinsCount(long long coins) { m_lCoinsCount = coins; }
    // Total experience of saves of the old experience scheme; read only by its migration.
    virtual double getExp() const { return m_dExp; }
    virtual void setExp(double exp) { m_dExp = exp; }
    // Percent of the level done: CurrentLevelExp x 100 / NextLevelMaxExp, 0 while that is 0.
    virtual long long getLevelProgress() const;
    // A level was gained and the game scene has not yet presented it.
    virtual bool isLevelUp() const { return m_bLevelUp; }
    virtual void setLevelUp(bool levelUp) { m_bLevelUp = levelUp; }
    virtual void markLevelUp() { m_bLevelUp = true; }
    virtual void clearLevelUp() { m_bLevelUp = false; }
    // The machine unlocked last (0 none).
    virtual int getUnlockSlotsType() const { return m_nUnlockSlotsType; }
    virtual int getBoosterX2Count() const { return m_nBoosterX2Count; }
    virtual void setBoosterX2Count(int count) { m_nBoosterX2Count = count; }
    virtual int getBoosterX3Count() const { return m_nBoosterX3Count; }
    virtual void setBoosterX3Count(int count) { m_nBoosterX3Count = count; }
    virtual int getBoosterX5Count() const { return m_nBoosterX5Count; }
    virtual void setBoosterX5Count(int count) { m_nBoosterX5Count = count; }
    virtual int getBoosterX10Count() const { return m_nBoosterX10Count; }
    virtual void setBoosterX10Count(int count) { m_nBoosterX10Count = count; }
    // The machine being played (0 none).
    virtual int getCurrentSlotsType() const { return m_nCurrentSlotsType; }
    // The machine played last; the lobby's carousel starts there.
    virtual int getLastSlotsType() const { return m_nLastSlotsType; }
    virtual void setLastSlotsType(int slotsType) { m_nLastSlotsType = slotsType; }
    // The result of the last spin, or null.
    virtual SpinResult* getSpinResult() const { return m_pSpinResult; }
    // Coins won by the last credited spin, multiplied by double up.
    virtual long long getWinCount() const { return m_lWinCount; }
    virtual void setWinCount(long long count) { m_lWinCount = count; }
    // The model of the current machine (kept by the machine factory), or null.
    virtual Slots* getCurrentSlots() const { return m_pCurrentSlots; }
    // BoostersType switched on.
    virtual int getUseBoostersType() const { return m_nUseBoostersType; }
    virtual void setUseBoostersType(int type) { m_nUseBoostersType = type; }
    // Daily-wheel streak, the server time of its last claim and of the next free spin (-1 none).
    virtual int getDailyBonusIndex() const { return m_nDailyBonusIndex; }
    virtual void setDailyBonusIndex(int index) { m_nDailyBonusIndex = index; }
    virtual long long getDailyBonusTime() const { return m_lDailyBonusTime; }
    virtual void setDailyBonusTime(long long time) { m_lDailyBonusTime = time; }
    virtual long long getDailyBonusNextTime() const { return m_lDailyBonusNextTime; }
    virtual void setDailyBonusNextTime(long long time) { m_lDailyBonusNextTime = time; }
    virtual int getGemsCount() const { return m_nGemsCount; }
    virtual void setGemsCount(int gems) { m_nGemsCount = gems; }
    // The last five double-up cards (QXNumber ints 1 to 4), oldest first.
    virtual engine::Array* getCardRecord() const { return m_pCardRecord; }
    virtual void setCardRecord(engine::Array* record) { m_pCardRecord = record; }
    // True until the first spin after which the coins are below that spin's total bet.
    virtual bool isOutOfCoinsSpin() const { return m_bOutOfCoinsSpin; }
    // Packs bought (analytics counters).
    virtual int getPayCoinsCount() const { return m_nPayCoinsCount; }
    virtual void setPayCoinsCount(int count) { m_nPayCoinsCount = count; }
    virtual int getPayGemsCount() const { return m_nPayGemsCount; }
    virtual void setPayGemsCount(int count) { m_nPayGemsCount = count; }
    virtual int getPayBoostersCount() const { return m_nPayBoostersCount; }
    virtual void setPayBoostersCount(int count) { m_nPayBoostersCount = count; }
    // The mini-slots cool-down was ended with gems; the next mini-slots spin uses it.
    virtual bool isMiniSlotsUseGems() const { return m_bMiniSlotsUseGems; }
    virtual void setMiniSlotsUseGems(bool useGems) { m_bMiniSlotsUseGems = useGems; }
    virtual void markMiniSlotsUseGems() { m_bMiniSlotsUseGems = true; }
    virtual void clearMiniSlotsUseGems() { m_bMiniSlotsUseGems = false; }
    // Server times: the next free mini-slots spin (-1 open now) and the last early end (-1 none).
    virtual long long getMiniSlotsFreeSpinTime() const { return m_lMiniSlotsFreeSpinTime; }
    virtual void setMiniSlotsFreeSpinTime(long long time) { m_lMiniSlotsFreeSpinTime = time; }
    virtual long long getMiniSlotsCleanCDTime() const { return m_lMiniSlotsCleanCDTime; }
    virtual void setMiniSlotsCleanCDTime(long long time) { m_lMiniSlotsCleanCDTime = time; }
    virtual int getMiniSlotsCleanCDCount() const { return m_nMiniSlotsCleanCDCount; }
    virtual void setMiniSlotsCleanCDCount(int count) { m_nMiniSlotsCleanCDCount = count; }
    virtual bool isDidFirstPurchase() const { return m_bDidFirstPurchase; }
    virtual void setDidFirstPurchase(bool did) { m_bDidFirstPurchase = did; }
    virtual void markDidFirstPurchase() { m_bDidFirstPurchase = true; }
    virtual void clearDidFirstPurchase() { m_bDidFirstPurchase = false; }
    // Device time: the end of the current first-purchase window (-1 none).
    virtual long long getFirstPurchaseTime() const { return m_lFirstPurchaseTime; }
    virtual void setFirstPurchaseTime(long long time) { m_lFirstPurchaseTime = time; }
    virtual bool isFirstInLobbyLayer() const { return m_bFirstInLobbyLayer; }
    virtual void setFirstInLobbyLayer(bool first) { m_bFirstInLobbyLayer = first; }
    virtual void markFirstInLobbyLayer() { m_bFirstInLobbyLayer = true; }
    virtual void clearFirstInLobbyLayer() { m_bFirstInLobbyLayer = false; }
    // Device times of the video bonus (-1 none) and the bonuses claimed on that day.
    virtual long long getVideoAdsBonusTime() const { return m_lVideoAdsBonusTime; }
    virtual void setVideoAdsBonusTime(long long time) { m_lVideoAdsBonusTime = time; }
    virtual int getVideoAdsBonusCount() const { return m_nVideoAdsBonusCount; }
    virtual void setVideoAdsBonusCount(int count) { m_nVideoAdsBonusCount = count; }
    virtual long long getShowVideoBonusTime() const { return m_lShowVideoBonusTime; }
    virtual void setShowVideoBonusTime(long long time) { m_lShowVideoBonusTime = time; }
    virtual long long getVideoAdsCDTime() const { return m_lVideoAdsCDTime; }
    virtual void setVideoAdsCDTime(long long time) { m_lVideoAdsCDTime = time; }
    // The video-bonus parameters from the build's texts (BuildSettings), each falling back
    // to the player's default when its text is empty (the factor also for a text other than
    // "0", "1" or "2").
    virtual int getVideoCoinsFactor() const;
    virtual int getVideoAdsPerBonus() const;
    virtual int getVideoAdsDailyCount() const;
    // Seconds between two video bonuses.
    virtual int getVideoAdsCD() const;
    // First run: the player was created in this run.
    virtual bool isFTUE() const { return m_bFTUE; }
    virtual void setFTUE(bool ftue) { m_bFTUE = ftue; }
    virtual void markFTUE() { m_bFTUE = true; }
    virtual void clearFTUE() { m_bFTUE = false; }
    // The player has not yet run out of coins on a spin.
    virtual bool isFirstOutOfCoins() const { return m_bFirstOutOfCoins; }
    virtual void setFirstOutOfCoins(bool first) { m_bFirstOutOfCoins = first; }
    virtual void markFirstOutOfCoins() { m_bFirstOutOfCoins = true; }
    virtual void clearFirstOutOfCoins() { m_bFirstOutOfCoins = false; }

    // The data of an unlocked machine ("Slots_<type>"), or null.
    SlotsData* getSlotsDataWithType(int slotsType) const;
    int getUnlockSlotsCount() const;
    // Unlocks a machine not yet unlocked: a new SlotsData at the highest open bet index, and
    // UnlockSlotsType = the machine. No save, no notification.
    void unlockSlots(int slotsType);
    // The machine exists and is not unlocked. A type the machines do not know logs a line
    // and answers false.
    bool isSlotsLocked(int slotsType) const;

    // Bets and lines of the current machine (0, false or nothing without one).
    // Lines played per spin: all of the machine's; machine 1001 always plays 30.
    int getMaxLineCount() const;
    int getLineCount() const { return getMaxLineCount(); }
    int getBetIndex() const;
    // The bet per line of the chosen bet step.
    int getBetCount() const;
    // The stake of one spin: lines x bet per line.
    long long getTotalBetCount() const;
    bool isMaxBet() const;
    void maxBet();
    // One step up, from the highest open step back to the first; and the other way.
    void addBet();
    void reduceBet();
    bool isAutoSpin() const;
    int getFreeSpinCount() const;
    bool isAutoOrFreeSpin() const;
    // GameUserResultType: done, or refused without the machine's data.
    int autoSpin(bool on);
    // Adds free spins to the current machine (the count stays within 0 and the largest int).
    int freeSpin(int count);

    // Makes the machine current (loading its reels, pay table, bonus and pay lines) unless it
    // is current already and `force` is false. The last win is cleared in either case.
    void setCurrentSlotsType(int slotsType, bool force);
    // The symbols in the top, middle and bottom row of reel 1 to 5 after the last spin; null
    // for another reel or without a machine.
    Symbol* getSpinTopSymbol(int reelType) const;
    Symbol* getSpinMiddleSymbol(int reelType) const;
    Symbol* getSpinBottomSymbol(int reelType) const;

    // Pays for a spin (a free spin if any is left, else the total bet), earns a tenth of the
    // total bet as experience, draws the new SpinResult and uses up one booster of the kind
    // switched on. GameUserResultType: done; refused without a current machine; not enough
    // coins (nothing changes). Does not save.
    int spin();
    // Adds experience and raises the level as often as it completes levels; after a level-up
    // the machines the level opens are unlocked and the level is reported. No save.
    void addExp(long long exp);
    // Credits the last spin once: bet per line staked on it x its win count x the booster
    // factor; the scatter's free spins take the booster factor too. A second call for the
    // same spin credits nothing. Saves when asked.
    void updateSpinResult(bool save);
    // Converts the experience of a save of the old scheme into the share of the level done.
    void correctExp();

    // Credits goods of an IAPProductType, posts its notification and saves. Another type
    // credits nothing but saves; a negative amount does nothing at all.
    void chargeProduct(long long amount, int productType);
    // Spends goods. GameUserResultType: done (saved, posted); refused for a negative amount
    // or another type (nothing changes, no save); not enough (nothing changes).
    int costProduct(long long amount, int productType);
    // The level's purchase factors, e.g. 1.05 (for showing); credits use the exact forms below.
    float getCoinsMultiply() const;
    float getGemsMultiply() const;
    // The amount raised by the level's extra percent, exactly: amount x (100 + percent) / 100,
    // rounded down (100,000 coins at 5 % are 105,000).
    long long getCoinsWithLevelAddition(long long amount) const;
    long long getGemsWithLevelAddition(long long amount) const;

    // Stakes the last win on a double-up card: a pick of a colour (5 red, 6 black) pays twice
    // the win when the card has it, a pick of a suit (1 to 4) four times. Answers the card
    // drawn (1 to 4), or 0 when refused: a pick outside 1 to 6, or a win the coins cannot
    // cover (nothing changes).
    int doubleUp(int pick);

    // Bonuses and timers. The daily wheel runs on server time and stays closed until the
    // server time is known; the video bonus and the first-purchase window run on the device
    // clock.
    //
    // Seconds until the next free daily-wheel spin; 0 when it is open (or was never claimed).
    double getDiffTimeToRefreshFreeTable() const;
    // The daily wheel may be spun now. More than a day after the spin opened, the streak is
    // broken first (index, claim time and next time -1; not saved).
    bool checkDailyBonus();
    // Pays the daily wheel once per opening: when checkDailyBonus() allows it, raises the
    // streak (a broken one starts again at 0), stamps the claim with the server time, opens
    // the next spin at the first 16:00 UTC after it, and credits the coins (saved). False,
    // with nothing changed, while the wheel is closed.
    bool claimDailyBonus(int coins);
    // The video bonus is offered at all.
    bool checkVideoAdsBonusEnable() const { return true; }
    // A video bonus may be paid now: fewer than the daily count claimed today and the
    // cool-down over.
    bool isVideoAdsBonusAvailable() const;
    // On a later local day than the last video bonus: count 0, times -1, saved.
    void resetVideoAdsBonusCount();
    // Pays one video bonus when isVideoAdsBonusAvailable() (after a new day's reset): the
    // coins per bonus with the level's addition; the count, the time and the cool-down end
    // are saved with the coins; then kNotificationClaimVideoAdsBonus. False, with nothing
    // changed, otherwise.
    bool claimVideoAdsBonus();
    // Opens a first-purchase window of one hour when none was opened, or the last one ended
    // more than a day ago (saved).
    void updateFirstPurchaseTime();
    // The first-purchase offer is open now (never after it was bought).
    bool isFirstPurchaseEnabled();
    // Seconds left in the window (negative once over); a window ending more than an hour
    // ahead is moved to one hour from now (not saved).
    long long getFirstPurchaseTimeInterval();
    // Gems that end the mini-slots cool-down now: 2 per earlier early end plus 2, at most 50.
    int getMiniSlotsCleanCDCost() const;
    // Spends getMiniSlotsCleanCDCost() gems and ends the cool-down (the next spin draws on
    // the gem reels); saved. GameUserResultType of the spend.
    int cleanMiniSlotsCD();
    // The same with the price the screen showed. The player pays the model's own price: a
    // stale or forged price (a negative one would credit gems) is not taken.
    int cleanMiniSlotsCD(int shownCost);
    // The platform's rate prompt, and the player's two answers to it.
    void showRateAlert();
    void rateAlertDidRate();
    void rateAlertDidCancel();
    // First-run funnel: each FTUE_Step reported once, in order, for a player new in this run.
    void updateFTUE_Step(int step);
    // The first lobby control pressed (LobbyItemTag), reported once for a new player.
    void firstClickInLobby(int tag);

    // Developer hooks.
    bool debugSpin() const { return true; }
    void testOutOfCoins() {}

    // Mission rewards: chargeProduct(count, type).
    void creditAchievementReward(int rewardType, int rewardCount) override;
    // Every reward of a claimed mission, credited with the mission's ID noted
    // ("ReceivedAchievementRewards", written only when there is one) in one save.
    void creditAchievementRewards(int achievementID,
                                  const std::vector<std::pair<int, int>>& rewards) override;
    bool didReceiveAchievementRewards(int achievementID) const override;

private:
    // chargeProduct without its save.
    void credit(long long amount, int productType);
    // Every machine of unlock type 1 or 2 that the level opens.
    void unlockSlotsOpenAtLevel();
    void readCardRecord(qorvex::QXCoder* coder);
    void readSlotsDataDic(qorvex::QXCoder* coder);
    void clampBetIndices();
    void updateDailyBonusNextTime();
    void rescaleLevelExp();
    void boundSavedValues();
    // Switches the booster off when it is none of the four or none of it is left.
    void checkUseBoosters();
    void useBoosterOfSpin();
    // The count of the X2, X3, X5 or X10 boosters (IAPProductType 2 to 5); null for others.
    int* boosterCountOf(int productType);
    void levelUpFollowUps();
    long long withAddition(long long amount, int percent) const;

    int m_nLevel = 1;
    long long m_lCurrentLevelExp = 0;
    long long m_lNextLevelMaxExp = 0;
    int m_nMaxBetIndex = 0;
    long long m_lCoinsCount = 2000000;
    double m_dExp = 0.0;
    bool m_bLevelUp = false;
    int m_nUnlockSlotsType = 0;
    int m_nBoosterX2Count = 3;
    int m_nBoosterX3Count = 3;
    int m_nBoosterX5Count = 3;
    int m_nBoosterX10Count = 3;
    int m_nCurrentSlotsType = 0;
    int m_nLastSlotsType = 1;
    engine::Ref<SpinResult> m_pSpinResult;
    long long m_lWinCount = 0;
    Slots* m_pCurrentSlots = nullptr;
    int m_nUseBoostersType = 0;
    int m_nDailyBonusIndex = 0;
    long long m_lDailyBonusTime = -1;
    long long m_lDailyBonusNextTime = -1;
    int m_nGemsCount = 10;
    engine::Ref<engine::Array> m_pCardRecord;
    bool m_bOutOfCoinsSpin = true;
    int m_nPayCoinsCount = 0;
    int m_nPayGemsCount = 0;
    int m_nPayBoostersCount = 0;
    bool m_bMiniSlotsUseGems = false;
    long long m_lMiniSlotsFreeSpinTime = -1;
    long long m_lMiniSlotsCleanCDTime = -1;
    int m_nMiniSlotsCleanCDCount = 0;
    bool m_bDidFirstPurchase = false;
    long long m_lFirstPurchaseTime = -1;
    bool m_bFirstInLobbyLayer = true;
    long long m_lVideoAdsBonusTime = -1;
    int m_nVideoAdsBonusCount = 0;
    long long m_lShowVideoBonusTime = -1;
    long long m_lVideoAdsCDTime = -1;
    int m_nDefaultVideoCoinsFactor = 0;
    int m_nDefaultVideoAdsPerBonus = 100000;
    int m_nDefaultVideoAdsDailyCount = 10;
    bool m_bFTUE = true;
    bool m_bFirstOutOfCoins = true;
    // "Slots_<type>" -> SlotsData of the unlocked machines.
    engine::Ref<engine::Dictionary> m_pSlotsDataDic;
    // Held by m_pSlotsDataDic.
    SlotsData* m_pCurrentSlotsData = nullptr;
    // FTUE_Step to report next.
    int m_nNextFTUEStep = 1;
    bool m_bDidFirstClickInLobby = false;
    int m_nDefaultVideoAdsCD = -10;
    // The bet per line staked on m_pSpinResult, and whether that result was credited.
    long long m_lSpinLineBet = 0;
    bool m_bSpinResultCredited = false;
    // IDs of the missions whose rewards were credited.
    std::vector<int> m_vReceivedAchievementRewards;
};
