/*
 * Builds the popup that tells how a locked machine opens and carries out the purchase of that
 * opening. The factory passes the slots type to init, which stores it, loads the art and builds
 * the view; the message comes from the machine's configuration and the two buttons call back into
 * the popup. The unlock action reads the configuration again, charges gems or coins through the
 * user, then unlocks, saves and posts the notification before it dismisses. The close and unlock
 * actions share m_bSettled: once it is set, a later unlock tap does nothing.
 */
#include "lobby/UnlockSlotsAlert.h"

#include "lobby/LobbyArt.h"

#include "game/GameSceneLinks.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelBMFont.h"

#include "kit/TextKeys.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "platform/QXUmengHelper.h"
#include "slots/Slots.h"
#include "slots/SlotsDefine.h"
#include "slots/SlotsFactory.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Sprite.h"

#include <cstdio>

const char* const kNotificationUnlockSlots = "kNotificationUnlockSlots";

namespace {

// A key without text gives an empty string instead of a null pointer, so the result can go
// straight into fillNumbers.
std::string tableText(const qorvex::TextKey& key) {
    engine::String* text = qorvex::localizedText(key);
    return text ? text->getCString() : std::string();
}

} // namespace

UnlockSlotsAlert* UnlockSlotsAlert::createWithSlotsType(int slotsType) {
    UnlockSlotsAlert* alert = new UnlockSlotsAlert();
    return engine::autoreleasedIf(alert, alert->initWithSlotsType(slotsType));
}

// The order matters: a missing background fails before anything is loaded, and both the type and
// the art must be in place before createView, which builds the message from m_nSlotsType.
bool UnlockSlotsAlert::initWithSlotsType(int slotsType) {
    if (!initWithBackgroundNode(LobbyArt::fileSprite("Common/AlertBg_11.pvr.ccz"))) {
        return false;
    }
    setName("UnlockSlotsAlert");
    m_nSlotsType = slotsType;
    load();
    return createView();
}

void UnlockSlotsAlert::load() {
    LobbyArt::loadWithTwin("Common/Common");
}

void UnlockSlotsAlert::unload() {
    LobbyArt::unloadNoticeAlert();
}

// The unlock type picks both the text and the numbers put into it, level first and price second: a
// machine open at level 20 or for 50 gems passes {20, 50}. A new unlock type needs a case here and
// a currency in unlockMenuItemAction.
std::string UnlockSlotsAlert::messageForSlots(int slotsType) {
    Slots* slots = SlotsFactory::sharedSlotsFactory()->getSlotsWithType(slotsType);
    if (!slots) {
        return std::string();
    }
    switch (slots->getUnlockType()) {
    case kSlotsUnlockTypeLevelOrGems:
        return LobbyArt::fillNumbers(tableText(qorvex::UIText::kUnlockSlotsWithLevelOrGems),
                                     {slots->getUnlockLevel(), slots->getUnlockGems()});
    case kSlotsUnlockTypeLevelOrCoins:
        return LobbyArt::fillNumbers(tableText(qorvex::UIText::kUnlockSlotsWithLevelOrCoins),
                                     {slots->getUnlockLevel(), slots->getUnlockCoins()});
    case kSlotsUnlockTypeCoins:
        return LobbyArt::fillNumbers(tableText(qorvex::UIText::kUnlockSlotsWithCoins),
                                     {slots->getUnlockCoins()});
    case kSlotsUnlockTypeGems:
        return LobbyArt::fillNumbers(tableText(qorvex::UIText::kUnlockSlotsWithGems),
                                     {slots->getUnlockGems()});
    // For these types unlockMenuItemAction closes the popup without charging.
    default:
        return std::string();
    }
}

bool UnlockSlotsAlert::createView() {
    AlertBase::createView();
    setAnimationType(kAlertAnimationPop);
    const engine::Size size = getContentSize();
    const float aw = size.width;

    engine::Sprite* titleBar = LobbyArt::noticeTitleBar();
    titleBar->setPosition(aw / 2, 272.5f);
    addChild(titleBar);

    MenuItemSpriteExt* close =
        LobbyArt::closeButton(this, engine::menuSelector(&UnlockSlotsAlert::closeMenuItemAction));
    close->setPosition(404.375f, 267.5f);
    close->setName("UnlockCloseButton");
    getBoardMenu()->addChild(close, 0, kCloseButtonTag);

    MenuItemSpriteExt* unlock =
        MenuItemSpriteExt::createWithTitle(LobbyArt::frameSprite("LobbyLayer/button_unlock.png"),
                                           LobbyArt::frameSprite("LobbyLayer/UnlockNow.png"), this,
                                           engine::menuSelector(&UnlockSlotsAlert::unlockMenuItemAction));
    unlock->setAnchorPoint(engine::Point(0.5f, 0.5f));
    unlock->setPosition(aw / 2, 51.25f);
    unlock->setCascadeOpacityEnabled(true);
    unlock->setName("UnlockButton");
    getBoardMenu()->addChild(unlock, 0, kUnlockButtonTag);

    // The text is kept even if no label can be made from it. In that case m_pMessageLabel stays
    // null and the popup still opens with both buttons.
    m_sMessage = messageForSlots(m_nSlotsType);
    QXLabelBMFont* message = LobbyArt::noticeMessage(m_sMessage.c_str(), 343.75f, 2.5f);
    if (message) {
        message->setPosition(aw / 2, 156.25f);
        addChild(message);
        m_pMessageLabel = message;
    }
    return true;
}

// A null sender means a call from code rather than a tap, so no sound is played. The flag is set
// before dismiss so that an unlock tap during the closing animation cannot start a purchase.
void UnlockSlotsAlert::closeMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    m_bSettled = true;
    dismiss(true);
}

// The store is shown as a child of this popup, which is set as its keypad delegate beforehand. If
// no store can be made, the popup simply stays as it is.
void UnlockSlotsAlert::openStore(int tab, int source) {
    AlertBase* store = GameSceneLinks::current().createStoreAlert(tab, source);
    if (!store) {
        return;
    }
    store->setLastKeypadDelegate(this);
    store->showInNode(this, true);
}

void UnlockSlotsAlert::unlockMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    // A second tap while the popup goes, or after the price was taken, takes nothing.
    if (m_bSettled || isDidDismiss()) {
        return;
    }
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    Slots* slots = SlotsFactory::sharedSlotsFactory()->getSlotsWithType(m_nSlotsType);
    if (!slots) {
        m_bSettled = true;
        dismiss(true);
        return;
    }
    const int type = slots->getUnlockType();
    // Only the currency matters here. The level half of a "level or ..." type is covered by the
    // isSlotsLocked check below.
    const bool gems = type == kSlotsUnlockTypeLevelOrGems || type == kSlotsUnlockTypeGems;
    const bool coins = type == kSlotsUnlockTypeLevelOrCoins || type == kSlotsUnlockTypeCoins;
    if (!gems && !coins) {
        m_bSettled = true;
        dismiss(true);
        return;
    }
    // Both notification paths below send this object, which tells observers which machine opened.
    engine::Integer* machine = engine::Integer::create(m_nSlotsType);
    if (!user->isSlotsLocked(m_nSlotsType)) {
        // Opened meanwhile (by level): nothing to pay, the tiles only need to know.
        m_bSettled = true;
        engine::NotificationCenter::shared().postNotification(kNotificationUnlockSlots, machine);
        dismiss(true);
        return;
    }
    // Exactly one of gems and coins is true by now, so "not gems" means coins. The price is a long
    // long to match the %lld in the event labels.
    const long long price = gems ? slots->getUnlockGems() : slots->getUnlockCoins();
    const int result = user->costProduct(price, gems ? kIAPProductTypeGems : kIAPProductTypeCoins);
    if (result == kGameUserResultTypeDone) {
        // Set before the unlock and the notification, so an observer that leads back into this
        // action finds it already settled.
        m_bSettled = true;
        user->unlockSlots(m_nSlotsType);
        // Saving after unlockSlots puts the charge and the opened machine into the same save, and
        // observers are told only after that.
        DataSource::saveDataSource();
        engine::NotificationCenter::shared().postNotification(kNotificationUnlockSlots, machine);
        char label[64];
        // Machine 3 bought for 50 gems gives "Slots_3_Gems_50". Even the longest int and long long
        // fit into 64 characters.
        std::snprintf(label, sizeof label, gems ? "Slots_%d_Gems_%lld" : "Slots_%d_Coins_%lld", m_nSlotsType,
                      price);
        qorvex::QXUmengHelper::event("UnlockSlots", label);
        // Gem purchases are reported a second time, under the event for gem spending, with the
        // machine and price as the source.
        if (gems) {
            char source[64];
            std::snprintf(source, sizeof source, "UnlockSlots_%d_CostGems_%lld", m_nSlotsType, price);
            engine::Dictionary* attributes = engine::Dictionary::create();
            attributes->setObject(engine::String::create(source), "CostSource");
            qorvex::QXUmengHelper::event("Gems_Cost", attributes);
        }
        dismiss(true);
        return;
    }
    // m_bSettled stays false here, so the player can tap unlock again after a visit to the store.
    if (result == kGameUserResultTypeNotEnough) {
        // Nothing was taken and nothing opens; the store is offered and this popup stays.
        openStore(gems ? kStoreTabGems : kStoreTabCoins,
                  gems ? kStoreSourceOutOfGemsUnlock : kStoreSourceLobby);
        return;
    }
    // Any other result closes the popup without opening the machine.
    m_bSettled = true;
    dismiss(true);
}
