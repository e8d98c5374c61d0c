#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Selectors.h"

class QXLabelSpriteFrame;

// A bar for the bottom of the wheel screen with a paid-spin button; while the next free spin
// is counted down the button is disabled and shows the countdown. No screen shows it yet.
class PayTableBottom : public engine::Node {
public:
    static PayTableBottom* create();
    bool init() override;

    // Slides the bar up to (0, 0) in 0.3 s.
    void showSelf();
    void setItemSpinTarget(engine::Object* target, engine::MenuSelector selector);
    void setFreeBtnEnable(bool enabled);
    void requetServerTimeStatusUpdated(engine::Object* object);
    void updataTimer(float dt);

    void onEnter() override;
    void onExit() override;

    engine::MenuItemSprite* getPayItem() const { return m_pPayItem; }
    QXLabelSpriteFrame* getTimeLabel() const { return m_pTimeLabel; }

protected:
    PayTableBottom() = default;

private:
    void stopTimer();

    engine::Ref<engine::MenuItemSprite> m_pPayItem;
    engine::Ref<QXLabelSpriteFrame> m_pTimeLabel;
};
