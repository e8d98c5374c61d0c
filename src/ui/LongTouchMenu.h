#pragma once

#include "engine/runtime/Menu.h"
#include "ui/MenuItemList.h"

#include <vector>

// Hears the presses of a `LongTouchMenu`. Held without a reference.
class LongTouchMenuDelegate {
public:
    virtual ~LongTouchMenuDelegate() = default;
    // The item was held for the menu's long-touch time; true consumes the press (the item is
    // released and lifting the finger runs nothing), false lets the release tap it.
    virtual bool didLongTouch(engine::MenuItem* item) {
        (void)item;
        return false;
    }
    virtual void longTouchBegan(engine::MenuItem* item) { (void)item; }
    // The timing of the press ended: held long enough, slid off or released.
    virtual void longTouchEnd(engine::MenuItem* item) { (void)item; }
    virtual void longTouchCancelled(engine::MenuItem* item) { (void)item; }
};

// A menu that times how long an item is held and reports a press held for the long-touch
// time (1 s by default) to its delegate, once per press. Sliding onto another item stops
// the timing for the rest of the press.
class LongTouchMenu : public engine::Menu {
public:
    static LongTouchMenu* create();
    static LongTouchMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    static LongTouchMenu* createWithItem(engine::MenuItem* item);
    // The items up to the first null.
    template <class... Items> static LongTouchMenu* create(engine::MenuItem* first, Items*... rest) {
        return createWithArray(menuitemlist::upToNull({first, rest...}));
    }

    virtual LongTouchMenuDelegate* getDelegate() const { return m_pDelegate; }
    virtual void setDelegate(LongTouchMenuDelegate* delegate) { m_pDelegate = delegate; }
    virtual float getLongTouchTime() const { return m_fLongTouchTime; }
    virtual void setLongTouchTime(float seconds) { m_fLongTouchTime = seconds; }
    // Is a press being timed?
    bool isArmed() const { return m_bArmed; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onExit() override;

protected:
    LongTouchMenu() = default;

private:
    void tick(float dt);
    void stopTiming();

    LongTouchMenuDelegate* m_pDelegate = nullptr;
    float m_fLongTouchTime = 1.0f;
    // Summed in double precision, so 60 frames of 1/60 s make a second.
    double m_dElapsed = 0.0;
    bool m_bLongTouchHandled = false;
    bool m_bArmed = false;
};
