#pragma once

#include "ui/AlertBase.h"

// The mini slots' cool-down offer: ends the cool-down for gems, at the price the model sets
// (it grows with the day's paid cleans). The gems are taken once, whatever the taps; with
// too few gems the store opens on its gems tab over the offer. After the dismissal its
// delegate reads `isDidCleanTime`.
class CleanTimeAlert : public AlertBase {
public:
    // Null on failure.
    static CleanTimeAlert* create();

    virtual bool isDidCleanTime() const { return m_bDidCleanTime; }
    virtual void setDidCleanTime(bool flag) { m_bDidCleanTime = flag; }
    virtual void markDidCleanTime() { m_bDidCleanTime = true; }
    virtual void clearDidCleanTime() { m_bDidCleanTime = false; }

    void load() override;
    void unload() override;
    bool createView() override;
    void onEnter() override;
    void onExit() override;

    void cleanTimeMenuItemAction(engine::Object* sender);
    void closeMenuItemAction(engine::Object* sender);
    // The cool-down ran out while the offer was open.
    void notificationCDCleaned(engine::Object* object);

    // The price shown, fixed when the view was built.
    int getGemsCost() const { return m_nGemsCost; }

    static constexpr int kCloseTag = 1;
    static constexpr int kCleanTag = 2;
    static constexpr int kInfoTag = 3;
    // The store's gems tab, opened from here.
    static constexpr int kStoreGemsTab = 3;
    static constexpr int kStoreSourceOutOfGemsCleanCD = 8;

protected:
    CleanTimeAlert() = default;

private:
    void sendEvent(const char* levelKey, const char* gemsKey) const;

    bool m_bDidCleanTime = false;
    int m_nGemsCost = 0;
};
