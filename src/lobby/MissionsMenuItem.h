#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/MenuItemSprite.h"

class QXLabelSpriteFrame;

// The lobby's missions button, with a badge of the completed missions waiting to be claimed
// on both faces; the badge hides at 0. It follows "kNotificationUpdateAchievement" while it
// is in the running scene.
class MissionsMenuItem : public engine::MenuItemSprite {
public:
    static MissionsMenuItem* createWithCount(int count);
    virtual bool initWithCount(int count);
    void updateWithCount(int count);
    void notificationUpdateAchievement(engine::Object* object);

    int getCount() const { return m_nCount; }
    bool isBadgeShown() const;

    void onEnter() override;
    void onExit() override;

protected:
    MissionsMenuItem() = default;

private:
    engine::Node* makeFace(const char* button, const char* icon, const char* title, bool normal);

    int m_nCount = 0;
    engine::Ref<engine::Node> m_pNormalBadge;
    engine::Ref<QXLabelSpriteFrame> m_pNormalNumber;
    engine::Ref<engine::Node> m_pSelectedBadge;
    engine::Ref<QXLabelSpriteFrame> m_pSelectedNumber;
};
