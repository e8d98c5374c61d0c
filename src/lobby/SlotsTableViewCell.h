#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Node.h"

namespace engine {
class Menu;
class Sprite;
} // namespace engine

// What a carousel tile shows.
enum SlotsCellType : int {
    kSlotsCellTypeBlank = 0,
    kSlotsCellTypeSlots = 1,
    kSlotsCellTypeComingSoon = 2,
    kSlotsCellTypeRate = 3,
    kSlotsCellTypeDailySpin = 5,
};

// One tile of the lobby carousel: a machine's picture with its lock, the rate tile, the
// daily-spin tile, the coming-soon tile or a blank spacer. The tile keeps its own size and
// place; `setScale` shrinks and fades only its content, toward a point 30 % above its
// bottom edge. A machine tile drops its lock when "kNotificationUnlockSlots" names its
// machine, while it is in the running scene.
class SlotsTableViewCell : public engine::Node {
public:
    static constexpr int kTipTag = 9876;
    static constexpr int kMenuZOrder = 10;
    static constexpr int kRateStarTag = 103;
    static constexpr int kRateUsTag = 102;
    // The index of a tile out of the carousel.
    static constexpr unsigned int kNoIndex = static_cast<unsigned int>(-1);

    static SlotsTableViewCell* createWithType(SlotsCellType cellType, int slotsType);
    virtual bool initWithType(SlotsCellType cellType, int slotsType);
    // Another kind clears the content and builds it anew; the same kind changes nothing,
    // unless it is a machine tile given another machine, which is rebuilt in place.
    virtual void reloadWithType(SlotsCellType cellType, int slotsType);

    virtual int getSlotsType() const { return m_nSlotsType; }
    virtual void setSlotsType(int slotsType) { m_nSlotsType = slotsType; }
    virtual SlotsCellType getCellType() const { return m_eCellType; }
    virtual void setCellType(SlotsCellType cellType) { m_eCellType = cellType; }
    virtual bool isEnabled() const { return m_bEnabled; }
    // The flag and the tile's menu.
    virtual void setEnabled(bool enabled);
    // The flag only.
    virtual void markEnabled() { m_bEnabled = true; }
    virtual void clearEnabled() { m_bEnabled = false; }

    unsigned int getIdx() const { return m_uIdx; }
    void setIdx(unsigned int idx) { m_uIdx = idx; }
    void reset() { m_uIdx = kNoIndex; }

    // Scales the content and fades the picture and the lock to scale x 255; the tile itself
    // stays at scale 1.
    using engine::Node::setScale;
    void setScale(float scale) override;

    void lockCell();
    void unlockCell();
    void notificationUnlockSlots(engine::Object* object);

    void onEnter() override;
    void onExit() override;

    engine::Node* getContentHolder() const { return m_pContentHolder; }
    engine::Menu* getMenu() const { return m_pMenu; }
    engine::Sprite* getPicture() const { return m_pPicture; }
    // Null until the first lock.
    engine::Sprite* getLockInfo() const { return m_pLockInfo; }
    bool isLockShown() const;
    engine::Sprite* getTip() const { return m_pTip; }

protected:
    SlotsTableViewCell() = default;

private:
    void addEmptyMenu();
    void buildContent(SlotsCellType cellType, int slotsType);
    void buildSlots();
    void setPicture(engine::Sprite* picture);

    int m_nSlotsType = 0;
    SlotsCellType m_eCellType = kSlotsCellTypeBlank;
    bool m_bEnabled = true;
    engine::Ref<engine::Node> m_pContentHolder;
    engine::Ref<engine::Menu> m_pMenu;
    engine::Ref<engine::Sprite> m_pPicture;
    engine::Ref<engine::Sprite> m_pLockInfo;
    engine::Ref<engine::Sprite> m_pTip;
    unsigned int m_uIdx = kNoIndex;
};
