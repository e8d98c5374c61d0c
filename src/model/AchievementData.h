#pragma once

#include "model/AchievementDefine.h"

#include "kit/QXCoding.h"

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

class AchievementController;

// One mission: its identity and the next mission of its chain, status, kind, target, reward
// and the texts the missions list and the completion toast show. Only the ID and the status
// are saved; the rest comes from the controller's built-in table.
class AchievementData : public qorvex::QXCoding {
public:
    // ID 0, next -1, locked, kind 8 (none), target 0, no reward.
    static AchievementData* create();
    bool init();
    ~AchievementData() override;

    // "AchievementID" and "AchievementStatus" (int each).
    void encodeWithCoder(qorvex::QXCoder* coder) override;
    // The same two keys, 0 when missing.
    void initWithCoder(qorvex::QXCoder* coder) override;

    virtual int getAchievementID() const { return m_nAchievementID; }
    virtual void setAchievementID(int id) { m_nAchievementID = id; }
    // The mission this one opens when it completes; -1 for none.
    virtual int getNextAchievementID() const { return m_nNextAchievementID; }
    virtual void setNextAchievementID(int id) { m_nNextAchievementID = id; }
    // AchievementStatus.
    virtual int getAchievementStatus() const { return m_nAchievementStatus; }
    virtual void setAchievementStatus(int status) { m_nAchievementStatus = status; }
    // AchievementType.
    virtual int getAchievementType() const { return m_nAchievementType; }
    virtual void setAchievementType(int type) { m_nAchievementType = type; }
    // Made from the kind's texts on the first call and kept; "None" for a kind without texts.
    virtual engine::String* getDescription();
    // Dictionaries {"rewardType": Integer (IAPProductType), "rewardCount": Integer}.
    virtual engine::Array* getRewardArray() const { return m_pRewardArray; }
    virtual int getTargetCount() const { return m_nTargetCount; }
    virtual void setTargetCount(int count) { m_nTargetCount = count; }

    // A null text changes nothing.
    void setTitle(const char* title);
    // The kind's title and the short target ("Rich 5M"), made on the first call and kept;
    // "None" for a kind without texts.
    engine::String* getTitle();
    // "<counter>/<target>" in short numbers, anew on every call.
    engine::String* getProgress() const;
    // 100 once completed or claimed; else counter / target x 100, truncated.
    int getPercentage() const;
    // "<analytics text>_<target>"; "Unkonw_<target>" for a kind without texts.
    engine::String* getUmengEventTitle() const;

private:
    friend class AchievementController;
    AchievementData() = default;
    // The kind's counter at its full width: of the owning controller, else of the game's one;
    // 0 for a kind without a counter (8).
    long long counterValue() const;

    int m_nAchievementID = 0;
    int m_nNextAchievementID = -1;
    int m_nAchievementStatus = kAchievementStatusLocked;
    int m_nAchievementType = kAchievementTypeNone;
    engine::Ref<engine::String> m_pDescription;
    engine::Ref<engine::Array> m_pRewardArray;
    int m_nTargetCount = 0;
    engine::Ref<engine::String> m_pTitle;
    // The controller whose table holds the record (not retained; it clears this when it goes).
    AchievementController* m_pController = nullptr;
};
