#pragma once

#include "ui/AlertBase.h"

#include "engine/base/Ref.h"

#include <string>

class QXLabelBMFont;

// Posted with an engine::Integer of the machine when the player unlocked it.
extern const char* const kNotificationUnlockSlots;

// The popup over a locked machine's tile: how the machine opens (a level, coins or gems, as
// its configuration says) and a button that buys the opening. A paid unlock opens the
// machine for good, saves and posts "kNotificationUnlockSlots"; too few gems opens the gems
// store inside the popup, too few coins the coins store, and the popup stays. The price is
// taken at most once per popup, and nothing is taken for a machine that is open already.
class UnlockSlotsAlert : public AlertBase {
public:
    static constexpr int kCloseButtonTag = 1;
    static constexpr int kUnlockButtonTag = 2;
    // The store's gems tab, opened when the gems fall short, and its source.
    static constexpr int kStoreTabCoins = 1;
    static constexpr int kStoreTabGems = 3;
    static constexpr int kStoreSourceLobby = 0;
    static constexpr int kStoreSourceOutOfGemsUnlock = 7;

    static UnlockSlotsAlert* createWithSlotsType(int slotsType);
    virtual bool initWithSlotsType(int slotsType);

    void load() override;
    void unload() override;
    bool createView() override;

    void closeMenuItemAction(engine::Object* sender);
    void unlockMenuItemAction(engine::Object* sender);

    int getSlotsType() const { return m_nSlotsType; }
    // The text shown: empty for a machine without configuration or another unlock type.
    const std::string& getMessage() const { return m_sMessage; }
    QXLabelBMFont* getMessageLabel() const { return m_pMessageLabel; }
    // The message for a machine, from the "UIText" table.
    static std::string messageForSlots(int slotsType);

protected:
    UnlockSlotsAlert() = default;

private:
    void openStore(int tab, int source);

    int m_nSlotsType = 1;
    std::string m_sMessage;
    engine::Ref<QXLabelBMFont> m_pMessageLabel;
    // Set once the unlock was paid or the popup is on its way out.
    bool m_bSettled = false;
};
