#pragma once

#include "ui/QXTableLayerCell.h"

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/ProgressTimer.h"
#include "engine/runtime/Sprite.h"

class AchievementData;
class IgnoreMoveMenu;
class QXLabelBMFont;

// One mission of the missions list: icon and progress, title, description, reward badges,
// and the claim button (completed), the progress text (in progress) or the finished mark
// (claimed).
class MissionsCell : public qorvex::QXTableLayerCell {
public:
    static constexpr const char* kReuseIdentifier = "cellIdentifier";
    // The row in art pixels of the 768x1280 art.
    static constexpr float kArtWidth = 905.0f;
    static constexpr float kArtHeight = 170.0f;

    // Null on failure.
    static MissionsCell* create(const char* reuseIdentifier, AchievementData* data);
    using qorvex::QXTableLayerCell::init;
    virtual bool init(const char* reuseIdentifier, AchievementData* data);
    virtual engine::MenuItemSprite* getClaimMenuItem() const { return m_pClaimMenuItem; }
    virtual AchievementData* getAchievementData() const { return m_pAchievementData; }
    virtual void setAchievementData(AchievementData* data);

    // Shows another mission in this cell; null changes nothing.
    void reloadWithAchievementData(AchievementData* data);
    // Claims a completed mission: every reward flies to the top of the screen and is
    // credited once. A stale tap (the mission no longer completed) does nothing.
    void claimMenuItemAction(engine::Object* sender);

    engine::Sprite* getFinishedSprite() const { return m_pFinishedSprite; }
    QXLabelBMFont* getProgressLabel() const { return m_pProgressLabel; }
    QXLabelBMFont* getTitleLabel() const { return m_pTitleLabel; }
    engine::ProgressTimer* getProgressBar() const { return m_pProgressBar; }
    engine::Array* getRewardNodes() const { return m_pRewardNodes; }

    // Where the claimed rewards fly, in art pixels of the window.
    static engine::Point rewardTarget();
    static constexpr float kFlySeconds = 0.6f;
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.5f;

protected:
    MissionsCell() = default;

private:
    engine::Point rewardPlace(int index) const;

    engine::Ref<engine::MenuItemSprite> m_pClaimMenuItem;
    engine::Ref<AchievementData> m_pAchievementData;
    engine::Ref<engine::Sprite> m_pIconSprite;
    engine::Ref<engine::ProgressTimer> m_pProgressBar;
    engine::Ref<QXLabelBMFont> m_pTitleLabel;
    engine::Ref<QXLabelBMFont> m_pDescriptionLabel;
    engine::Ref<QXLabelBMFont> m_pProgressLabel;
    engine::Ref<engine::Array> m_pRewardNodes;
    engine::Ref<engine::Sprite> m_pFinishedSprite;
    engine::Ref<IgnoreMoveMenu> m_pMenu;
};
