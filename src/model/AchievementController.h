#pragma once

#include <vector>

#include "model/AchievementDefine.h"

#include "kit/QXCoding.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

class AchievementData;
class AchievementRewardDelegate;
class GameUser;

// Posted, without object, whenever the missions were sorted anew.
extern const char* const kNotificationUpdateAchievement;

// The keeper of the missions: the player's lifetime counters, the built-in table of 33
// missions in eight chains, completion and the opening of the next mission of a chain,
// the lists by status, the archive "AchievementData.bin" in the writable folder, and the
// completion toast with the analytics event "Missions".
//
// A counted event raises its counter and evaluates the missions of its kind; each mission
// the counter has reached completes (status 3), shows the toast unless one is already in
// the running scene, and the missions after the completed ones open. Then the lists are
// sorted (posting kNotificationUpdateAchievement) and the archive is saved.
class AchievementController : public qorvex::QXCoding {
public:
    // The toast of a completed mission, from the screens above the model. The app registers
    // the lobby's toast at start (app/GameStart); until then no toast is ever in view and
    // none is shown.
    class Toast {
    public:
        virtual ~Toast() = default;
        virtual bool isInView() { return false; }
        virtual void show(AchievementData* mission) { (void)mission; }
    };
    // Not owned; null restores the empty toast.
    static void setToast(Toast* toast);

    // The game's controller, built on first use from the archive (without one, from the
    // level and coin balance of the current player).
    static AchievementController* sharedController();
    // A separate controller built now from the archive; without an archive the player (may
    // be null: level 0, no coins) gives the level and the coin balance. For tests and tools.
    static AchievementController* create(GameUser* player);
    ~AchievementController() override;

    // "AchievementDataDic" (ID and status of every mission), the int counters, then the
    // 64-bit ones.
    void encodeWithCoder(qorvex::QXCoder* coder) override;
    // The counters (0 when missing) and the status of every mission of the table that the
    // record names with a status 1 to 4; other entries are ignored.
    void initWithCoder(qorvex::QXCoder* coder) override;

    // The missions completed (3), in progress (2) and claimed (4), each by kind, then in
    // table order.
    virtual engine::Array* getCompletedArray() const { return m_pCompletedArray; }
    virtual engine::Array* getInProgressArray() const { return m_pInProgressArray; }
    virtual engine::Array* getDoneArray() const { return m_pDoneArray; }
    virtual int getLuckySpinCount() const { return m_nLuckySpinCount; }
    virtual void setLuckySpinCount(int count) { m_nLuckySpinCount = count; }
    virtual int getFreeSpinCount() const { return m_nFreeSpinCount; }
    virtual void setFreeSpinCount(int count) { m_nFreeSpinCount = count; }
    virtual int getBonusGameCount() const { return m_nBonusGameCount; }
    virtual void setBonusGameCount(int count) { m_nBonusGameCount = count; }
    virtual int getSpinCount() const { return m_nSpinCount; }
    virtual void setSpinCount(int count) { m_nSpinCount = count; }
    // Saved, never counted.
    virtual int getBigWinCount() const { return m_nBigWinCount; }
    virtual void setBigWinCount(int count) { m_nBigWinCount = count; }
    virtual int getUseBoosterCount() const { return m_nUseBoosterCount; }
    virtual void setUseBoosterCount(int count) { m_nUseBoosterCount = count; }
    virtual int getDoubleUpCount() const { return m_nDoubleUpCount; }
    virtual void setDoubleUpCount(int count) { m_nDoubleUpCount = count; }
    // The largest single win.
    virtual long long getSingleWinning() const { return m_lSingleWinning; }
    virtual void setSingleWinning(long long win) { m_lSingleWinning = win; }
    virtual int getLevel() const { return m_nLevel; }
    virtual void setLevel(int level) { m_nLevel = level; }
    // The highest coin balance seen.
    virtual long long getCoinCount() const { return m_lCoinCount; }
    virtual void setCoinCount(long long coins) { m_lCoinCount = coins; }
    // The coins of all coin purchases.
    virtual long long getBuyCoinCount() const { return m_lBuyCoinCount; }
    virtual void setBuyCoinCount(long long coins) { m_lBuyCoinCount = coins; }

    // Counted events (counters stop at their largest value).
    void spin();
    void luckySpin();
    void doubleUp();
    void freeSpin();
    void bonusGame();
    void useBooster();
    // Only a win above the largest one so far counts.
    void singleWinning(long long win);
    // Only a balance above the highest one so far counts.
    void coins(long long balance);
    void levelUp(int level);
    void buyCoins(long long coins);

    // The counter a kind of mission is measured on, at its full width; 0 for kind 8 and
    // values outside the kinds.
    long long getCounterValue(int achievementType) const;
    // The mission of the table with the ID, or null.
    AchievementData* getAchievementData(int achievementID) const;

    void updateAchievementData(int achievementType);
    // Every kind but coins bought, then a sort.
    void updateAllAchievementData();
    void sortAchievementData();
    // The toast and the event of a completed mission, unless loading or a toast is in view.
    void completedAchievement(AchievementData* mission);
    // Writes {"Achievement": this controller}; false when the write failed.
    bool save();

    // Claims a completed mission of this table: it is marked claimed and saved with its
    // rewards as pending ("PendingClaims"), then the rewards go to the receiver, which notes
    // the mission with them in its own save. A claim still pending when the missions load is
    // paid then, unless the player notes it as received, so that no interruption pays a
    // mission twice or loses its reward. False, with nothing changed and nothing paid, for a
    // mission that is not completed, without a receiver, or when the claim cannot be saved.
    bool claimAchievement(AchievementData* mission, AchievementRewardDelegate* receiver);
    // The missions claimed whose rewards may not have reached the player yet.
    const std::vector<int>& getPendingClaims() const { return m_vPendingClaims; }

    void addReward(int rewardType, int count, AchievementData* mission);
    // The 33 missions of the built-in table, in table order.
    void initAchievementData();

private:
    AchievementController();
    void load(GameUser* player);
    void payClaim(AchievementData* mission, AchievementRewardDelegate* receiver);
    void addAchievement(int id, int type, int target, int nextID, int status, int rewardType,
                        int rewardCount);

    engine::Ref<engine::Array> m_pCompletedArray;
    engine::Ref<engine::Array> m_pInProgressArray;
    engine::Ref<engine::Array> m_pDoneArray;
    int m_nLuckySpinCount = 0;
    int m_nFreeSpinCount = 0;
    int m_nBonusGameCount = 0;
    int m_nSpinCount = 0;
    int m_nBigWinCount = 0;
    int m_nUseBoosterCount = 0;
    int m_nDoubleUpCount = 0;
    long long m_lSingleWinning = 0;
    int m_nLevel = 0;
    long long m_lCoinCount = 0;
    long long m_lBuyCoinCount = 0;
    // "Achievement_<ID>" -> AchievementData, in table order.
    engine::Ref<engine::Dictionary> m_pAchievementDataDic;
    bool m_bLoading = false;
    std::vector<int> m_vPendingClaims;
};
