/*
 * Times a held press on a menu item and tells a delegate when it has lasted long enough. A touch
 * that lands on an item arms the timer, a scheduled tick adds up frame time, and sliding off,
 * lifting or cancelling disarms it. The armed flag tells whether the delegate is still owed the
 * end of the timing; the handled flag, cleared by the next touch, stops a consumed press from also
 * activating the item.
 */
#include "ui/LongTouchMenu.h"

#include "engine/runtime/MenuItem.h"
#include "engine/runtime/Timing.h"

using namespace engine;

LongTouchMenu* LongTouchMenu::create() {
    return createWithArray({});
}

LongTouchMenu* LongTouchMenu::createWithArray(const std::vector<MenuItem*>& items) {
    LongTouchMenu* menu = new LongTouchMenu();
    return autoreleasedIf(menu, menu->initWithItems(items));
}

LongTouchMenu* LongTouchMenu::createWithItem(MenuItem* item) {
    return createWithArray(menuitemlist::upToNull({item}));
}

void LongTouchMenu::stopTiming() {
    m_bArmed = false;
    m_dElapsed = 0.0;
    unschedule(scheduleSelector(&LongTouchMenu::tick));
}

bool LongTouchMenu::onTouchBegan(Touch* touch) {
    m_bLongTouchHandled = false;
    MenuItem* item = trackTouch(touch);
    if (!item) {
        return false;
    }
    m_bArmed = true;
    m_dElapsed = 0.0;
    // Drops a tick left over from an earlier press, so the new count starts with one schedule.
    unschedule(scheduleSelector(&LongTouchMenu::tick));
    schedule(scheduleSelector(&LongTouchMenu::tick));
    item->selected();
    if (m_pDelegate) {
        m_pDelegate->longTouchBegan(item);
    }
    return true;
}

void LongTouchMenu::tick(float dt) {
    m_dElapsed += dt;
    if (!timeReached(m_dElapsed, m_fLongTouchTime)) {
        return;
    }
    // The delegate's calls may drop the last other reference to the menu or the item, so both are
    // held until this returns.
    Ref<Menu> keep(this);
    Ref<MenuItem> item = getPressedItem();
    // Disarmed before the delegate is asked, so a press it does not consume cannot report its end
    // again on release.
    stopTiming();
    if (item && m_pDelegate) {
        m_bLongTouchHandled = m_pDelegate->didLongTouch(item);
        m_pDelegate->longTouchEnd(item);
        if (m_bLongTouchHandled) {
            item->unselected();
        }
    }
}

void LongTouchMenu::onTouchMoved(Touch* touch) {
    if (getState() != State::TrackingTouch || m_bLongTouchHandled) {
        return;
    }
    MenuItem* item = itemForTouch(touch);
    Ref<MenuItem> pressed = getPressedItem();
    if (item == pressed.get()) {
        return;
    }
    if (pressed) {
        if (m_bArmed && m_pDelegate) {
            m_pDelegate->longTouchEnd(pressed);
        }
        pressed->unselected();
        stopTiming();
    }
    // Nothing re-arms here, so an item slid onto can still be tapped but not long-pressed.
    setPressedItem(item);
    if (item) {
        item->selected();
    }
}

void LongTouchMenu::onTouchEnded(Touch* touch) {
    (void)touch;
    if (getState() != State::TrackingTouch) {
        return;
    }
    Ref<Menu> keep(this);
    Ref<MenuItem> item = getPressedItem();
    // Read before stopTiming clears it; the release needs it to know whether the end was already
    // reported.
    const bool armed = m_bArmed;
    setPressedItem(nullptr);
    setState(State::Waiting);
    stopTiming();
    if (!m_bLongTouchHandled && item) {
        item->unselected();
        if (item->isVisible() && item->isEnabled() && item->getParent() == this) {
            item->activate();
        }
        if (armed && m_pDelegate) {
            m_pDelegate->longTouchEnd(item);
        }
    }
}

void LongTouchMenu::onTouchCancelled(Touch* touch) {
    (void)touch;
    if (getState() != State::TrackingTouch) {
        return;
    }
    Ref<MenuItem> item = getPressedItem();
    const bool armed = m_bArmed;
    setPressedItem(nullptr);
    setState(State::Waiting);
    stopTiming();
    if (item) {
        if (armed && m_pDelegate) {
            m_pDelegate->longTouchCancelled(item);
        }
        // A consumed long press has released the item already.
        if (!m_bLongTouchHandled) {
            item->unselected();
        }
    }
}

void LongTouchMenu::onExit() {
    stopTiming();
    Menu::onExit();
}
