#pragma once

#include "engine/runtime/MenuItemSprite.h"

class AnimateLabel;

// The gem balance on a plate with a "buy" badge; the whole plate is a button whose target
// the holder sets. While in the running scene it follows "kNotificationUpdateGems".
class GemsNode : public engine::MenuItemSprite {
public:
    static GemsNode* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Counts to the balance (a lower balance shows at once).
    void updateGemsLabel();
    void notificationUpdateGems(engine::Object* object);

    AnimateLabel* getGemsLabel() const { return m_pGemsLabel; }

protected:
    GemsNode() = default;

private:
    AnimateLabel* m_pGemsLabel = nullptr;
};
