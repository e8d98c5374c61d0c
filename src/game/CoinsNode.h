#pragma once

#include "engine/runtime/MenuItemSprite.h"

class AnimateLabel;

// The coin balance on a plate with a "buy" badge; the whole plate is a button whose target
// the holder sets. While in the running scene it follows "kNotificationUpdateCoins".
class CoinsNode : public engine::MenuItemSprite {
public:
    static CoinsNode* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Counts to the balance (a lower balance shows at once).
    void updateMoneyLabel();
    void notificationUpdateCoins(engine::Object* object);

    AnimateLabel* getMoneyLabel() const { return m_pMoneyLabel; }

protected:
    CoinsNode() = default;

private:
    AnimateLabel* m_pMoneyLabel = nullptr;
};
