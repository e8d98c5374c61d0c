/*
 * Builds the boosters dialog: a card with the owned count for each booster, a switch to use or
 * cancel it, a buy button where none is owned, and an information strip that follows the focused
 * card. createView lays everything out once from the player's data; later changes come through the
 * menu actions and the booster notification. Labels, switches and buy buttons sit in arrays
 * indexed by type minus kBoostersTypeX2. Focus and use are separate states: tapping a card moves
 * the focus only, while switching a booster on also focuses its card.
 */
#include "store/BoostersAlert.h"

#include "store/BoostersToggleMenuItem.h"
#include "store/StoreAlert.h"
#include "store/StoreArt.h"

#include "ui/QXLabelSpriteFrame.h"
#include "ui/RadioMenu.h"

#include "kit/QXLanguageHelper.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"

#include "engine/base/Integer.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <string>

namespace {

const char kSheet[] = "GameLayer/BoostersAlert";
const char kCommonSheet[] = "Common/Common";
// In the order of the booster types, starting at kBoostersTypeX2. The names are also parts of
// sprite frame names, so a change here needs matching art.
const char* const kBoosterNames[] = {"X2", "X3", "X5", "X10"};
// Positions are pixels of the 1100-wide background art.
constexpr float kArtWidth = 1100.0f;
// Bottom of the information strip, above the add button.
constexpr float kStripY = 105.0f;

GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

// Reads the player on each call, so the answer is current; a type outside the four counts as none
// owned.
int ownedCount(int boostersType) {
    GameUser* user = player();
    switch (boostersType) {
    case kBoostersTypeX2:
        return user->getBoosterX2Count();
    case kBoostersTypeX3:
        return user->getBoosterX3Count();
    case kBoostersTypeX5:
        return user->getBoosterX5Count();
    case kBoostersTypeX10:
        return user->getBoosterX10Count();
    default:
        return 0;
    }
}

bool isBoosterType(int type) {
    // Relies on the four types being consecutive, as do the loops over the types and the array
    // indexes below.
    return type >= kBoostersTypeX2 && type <= kBoostersTypeX10;
}

} // namespace

BoostersAlert* BoostersAlert::create() {
    BoostersAlert* alert = new BoostersAlert();
    if (!alert->initWithBackgroundNode(storeart::fileSprite("Common/AlertBg_1.pvr.ccz"))) {
        // The alert is not autoreleased yet at this point, so a failed start must release it by
        // hand.
        alert->release();
        return nullptr;
    }
    return engine::autoreleased(alert);
}

bool BoostersAlert::initWithBackgroundNode(engine::Node* picture) {
    if (!AlertBase::initWithBackgroundNode(picture)) {
        return false;
    }
    // Loaded before the view is built, because createView makes its sprites from frames of these
    // sheets.
    load();
    return createView();
}

void BoostersAlert::load() {
    storeart::loadWithTwin(kSheet);
    storeart::loadWithTwin(kCommonSheet);
}

// Drops the dialog's own sheet and background; the common sheet that load also asks for is left
// loaded.
void BoostersAlert::unload() {
    storeart::unloadWithTwin(kSheet);
    LayerBoard::unloadTextureForKey("Common/AlertBg_1");
}

float BoostersAlert::cardCentreX(int boostersType) const {
    // Cards 228 pixels apart from x 80, each 230 wide; the switch sits on its centre line.
    const float art = getContentSize().width / kArtWidth;
    // Half of 230 is 115, so the first centre is 80 + 115 = 195 and the third card, X5, has its
    // centre at 195 + 2 x 228 = 651 art pixels. The card positions in createView use the same 80
    // and 228, so the two must change together.
    return (195 + 228 * static_cast<float>(boostersType - kBoostersTypeX2)) * art;
}

bool BoostersAlert::createView() {
    AlertBase::createView();
    setName("BoostersAlert");
    setAnimationType(kAlertAnimationTop);
    const int inUse = player()->getUseBoostersType();
    const engine::Size size = getContentSize();
    // Turns art pixels into node units: at a content width of 550 the factor is 0.5, and a margin
    // of 50 pixels becomes 25.
    const float art = size.width / kArtWidth;

    engine::Sprite* titleBg = storeart::frameSprite("Common/AlertTitleBg_1.png");
    titleBg->setPosition(size.width / 2, size.height - 90 * art);
    engine::Sprite* title = storeart::frameSprite("BoostersAlert/title.png");
    // The title is a child of its backing, so it is centred in the backing's own coordinates and
    // not in the dialog's.
    title->setPosition(titleBg->getContentSize().width / 2, titleBg->getContentSize().height / 2);
    titleBg->addChild(title);
    addChild(titleBg);

    engine::MenuItemSprite* close =
        engine::MenuItemSprite::create(storeart::frameSprite("Common/button_close_1.png"),
                                       storeart::frameSprite("Common/button_close_2.png"), this,
                                       engine::menuSelector(&BoostersAlert::closeMenuItemAction));
    close->setScale(0.5f);
    close->setPosition(size.width - 50 * art, size.height - 50 * art);
    getBoardMenu()->addChild(close);

    engine::Node* addPressed =
        storeart::captioned("BoostersAlert/button_add_2.png", "BoostersAlert/AddBoosters.png", 165);
    engine::MenuItemSprite* add = engine::MenuItemSprite::create(
        storeart::captioned("BoostersAlert/button_add_1.png", "BoostersAlert/AddBoosters.png", 255),
        addPressed, this, engine::menuSelector(&BoostersAlert::addBoostersMenuItemAction));
    add->setPosition(size.width / 2, 52 * art);
    add->setTag(kAddButtonTag);
    add->setName("BoostersAddButton");
    getBoardMenu()->addChild(add);

    m_pCards = RadioMenu::create();
    m_pCards->setPosition(0, 0);
    m_pCards->setAnchorPoint(engine::Point(0, 0));
    // Set relative to the board menu, so that the cards do not share a priority with the switches
    // and buttons, which live in that menu.
    m_pCards->setTouchPriority(getBoardMenu()->getTouchPriority() + 1);
    for (int type = kBoostersTypeX2; type <= kBoostersTypeX10; ++type) {
        engine::MenuItemSprite* card =
            engine::MenuItemSprite::create(storeart::frameSprite("BoostersAlert/Bg.png"),
                                           storeart::frameSprite("BoostersAlert/SelectedBg.png"), this,
                                           engine::menuSelector(&BoostersAlert::boostersMenuItemAction));
        // The tag carries the booster type: the tap handler reads it back and focusCard finds the
        // card by it.
        card->setTag(type);
        card->setAnchorPoint(engine::Point(0, 0));
        // With the anchor at the lower left corner this is the card's left edge, not its centre;
        // cardCentreX adds the half width.
        card->setPosition((80 + 228 * static_cast<float>(type - kBoostersTypeX2)) * art, 200 * art);
        const engine::Size cardSize = card->getContentSize();
        const std::string name = kBoosterNames[type - kBoostersTypeX2];
        engine::Sprite* icon = storeart::frameSprite("BoostersAlert/icon_" + name + ".png");
        icon->setAnchorPoint(engine::Point(0.5f, 0));
        icon->setPosition(cardSize.width / 2, cardSize.height * 0.6f);
        card->addChild(icon, 1);
        engine::Sprite* numberBg = storeart::frameSprite("BoostersAlert/numberBg_1.png");
        numberBg->setAnchorPoint(engine::Point(0.5f, 0));
        numberBg->setPosition(cardSize.width / 2, cardSize.height * 0.06f);
        card->addChild(numberBg, 1);
        engine::Sprite* number = storeart::frameSprite("BoostersAlert/number.png");
        number->setAnchorPoint(engine::Point(0.5f, 0));
        number->setPosition(cardSize.width / 2, cardSize.height * 0.38f);
        card->addChild(number, 1);
        QXLabelSpriteFrame* count = QXLabelSpriteFrame::create(std::to_string(ownedCount(type)).c_str(),
                                                               "BoostersAlert/BoostersNumber/", nullptr);
        count->setAnchorPoint(engine::Point(0.5f, 0.5f));
        count->setScale(0.7f);
        // The backing is anchored at its bottom edge, 6 percent up the card, so half its height
        // more is its middle, where the centred label goes.
        count->setPosition(cardSize.width / 2,
                           cardSize.height * 0.06f + numberBg->getContentSize().height / 2);
        card->addChild(count, 2);
        // Kept so that the notification can rewrite the number without rebuilding the card.
        m_pCountLabels[type - kBoostersTypeX2] = count;
        m_pCards->addChild(card);
    }
    addChild(m_pCards, 9);
    // When the player has none of the four in use, the first card takes the focus.
    const int focus = isBoosterType(inUse) ? inUse : kBoostersTypeX2;
    m_pCards->setCurrentMenuItem(static_cast<engine::MenuItem*>(m_pCards->getChildByTag(focus)));

    engine::Sprite* strip = storeart::frameSprite("BoostersAlert/infoBg.png");
    strip->setAnchorPoint(engine::Point(0.5f, 0));
    strip->setPosition(size.width / 2, kStripY * art);
    addChild(strip);
    // The strip is centred, so half of the leftover width lies to its left: a dialog of 1100 and a
    // strip of 900 give 100.
    const float stripLeft = (size.width - strip->getContentSize().width) / 2;
    engine::Sprite* info = storeart::frameSprite("BoostersAlert/info.png");
    info->setAnchorPoint(engine::Point(0, 0.5f));
    info->setPosition(stripLeft + 30 * art, kStripY * art + strip->getContentSize().height / 2);
    addChild(info);
    m_pBoosterPicture = storeart::frameSprite("BoostersAlert/X2.png");
    m_pBoosterPicture->setAnchorPoint(engine::Point(0, 0.5f));
    const int language = qorvex::QXLanguageHelper::getCurrentLanguage();
    const bool chinese =
        language == qorvex::kQXLanguageSimplifiedChinese || language == qorvex::kQXLanguageTraditionalChinese;
    const bool russian = language == qorvex::kQXLanguageRussian;
    // The offset from the strip's left edge depends on the language: 450 art pixels for both
    // Chinese forms, 750 for Russian and 718 for the others. The height follows the information
    // text, so both stay on one row.
    m_pBoosterPicture->setPosition(stripLeft + (chinese   ? 450
                                                : russian ? 750
                                                          : 718) *
                                                   art,
                                   info->getPositionY());
    addChild(m_pBoosterPicture);
    m_pArrow = storeart::frameSprite("BoostersAlert/arrow.png");
    m_pArrow->setAnchorPoint(engine::Point(0.5f, 0));
    m_pArrow->setPosition(cardCentreX(kBoostersTypeX2), (kStripY + 64) * art);
    addChild(m_pArrow, 1);
    // For a type outside the four this returns at once and leaves the X2 picture and the arrow
    // over the first card, which agrees with the focus chosen above. It needs the picture and the
    // arrow, so it comes after both are made.
    updateBoostersInfo(inUse);

    for (int type = kBoostersTypeX2; type <= kBoostersTypeX10; ++type) {
        BoostersToggleMenuItem* toggle =
            BoostersToggleMenuItem::create(this, engine::menuSelector(&BoostersAlert::useMenuItemAction));
        toggle->setTag(type);
        toggle->setName("BoostersUse" + std::to_string(type));
        toggle->setPosition(cardCentreX(type), 394 * art);
        getBoardMenu()->addChild(toggle);
        m_pSwitches[type - kBoostersTypeX2] = toggle;
        // The saved choice starts on its cancel face, and the member is set with it, so that the
        // first tap on another switch knows which one to turn back.
        if (type == inUse) {
            toggle->setSelectedIndex(BoostersToggleMenuItem::kCancelFace);
            m_nBoosterInUse = inUse;
        }
        if (ownedCount(type) < 1) {
            // The switch is hidden and not left out, so that the notification can show it once a
            // booster is owned. The buy button takes its place and carries the same type as its
            // tag.
            toggle->setVisible(false);
            engine::MenuItem* buy = createBuyMenuItem();
            buy->setTag(type);
            buy->setName("BoostersBuy" + std::to_string(type));
            buy->setPosition(toggle->getPosition());
            getBoardMenu()->addChild(buy);
            m_pBuyButtons[type - kBoostersTypeX2] = buy;
        }
    }
    return true;
}

// Comes without tag, name or position. The caller must set the tag, since buyMenuItemAction reads
// the booster type from it.
engine::MenuItem* BoostersAlert::createBuyMenuItem() {
    return engine::MenuItemSprite::create(
        storeart::captioned("BoostersAlert/button_use_1.png", "BoostersAlert/buy.png", 255),
        storeart::captioned("BoostersAlert/button_use_2.png", "BoostersAlert/buy.png", 128), this,
        engine::menuSelector(&BoostersAlert::buyMenuItemAction));
}

void BoostersAlert::onEnter() {
    AlertBase::onEnter();
    addNotification(engine::objectSelector(&BoostersAlert::notificationUpdateBoosters),
                    kNotificationUpdateBoosters, nullptr);
}

void BoostersAlert::onExit() {
    // Mirrors onEnter in reverse: the listener goes first, while the base class has not yet left.
    removeNotification(kNotificationUpdateBoosters);
    AlertBase::onExit();
}

void BoostersAlert::closeMenuItemAction(engine::Object* sender) {
    (void)sender;
    playEffect(kSoundEffectButtonTap, false);
    dismiss(true);
}

void BoostersAlert::updateBoostersInfo(int boostersType) {
    // Guards the name lookup below, which would read outside the array for any other type.
    if (!isBoosterType(boostersType)) {
        return;
    }
    const std::string frame =
        std::string("BoostersAlert/") + kBoosterNames[boostersType - kBoostersTypeX2] + ".png";
    // A missing frame keeps the old picture on show; the stored name and the arrow still move on.
    if (engine::SpriteFrame* picture = engine::SpriteFrameCache::shared().spriteFrameByName(frame)) {
        m_pBoosterPicture->setDisplayFrame(picture);
    }
    m_pBoosterFrameName = frame;
    // Ends a slide still under way, so that two moves do not act on the arrow at once. The new
    // slide starts from where the arrow stands and keeps its height.
    m_pArrow->stopAllActions();
    m_pArrow->runAction(
        engine::MoveTo::create(0.2f, engine::Point(cardCentreX(boostersType), m_pArrow->getPositionY())));
}

// Moves the highlight, the picture and the arrow together, so that they agree on one card. It
// leaves the booster in use as it is; only useMenuItemAction changes that.
void BoostersAlert::focusCard(int boostersType) {
    if (engine::Node* card = m_pCards->getChildByTag(boostersType)) {
        m_pCards->setCurrentMenuItem(static_cast<engine::MenuItem*>(card));
    }
    updateBoostersInfo(boostersType);
}

void BoostersAlert::boostersMenuItemAction(engine::Object* sender) {
    auto* card = dynamic_cast<engine::Node*>(sender);
    if (!card) {
        return;
    }
    playEffect(kSoundEffectButtonTap, false);
    focusCard(card->getTag());
}

void BoostersAlert::useMenuItemAction(engine::Object* sender) {
    auto* toggle = dynamic_cast<BoostersToggleMenuItem*>(sender);
    if (!toggle) {
        return;
    }
    // A hidden switch (none owned) never acts: its face goes back to what is in use.
    if (!storeart::isShown(toggle)) {
        toggle->setSelectedIndex(toggle->getTag() == m_nBoosterInUse ? BoostersToggleMenuItem::kCancelFace
                                                                     : BoostersToggleMenuItem::kUseFace);
        return;
    }
    playEffect(kSoundEffectButtonTap, false);
    const int type = toggle->getTag();
    GameUser* user = player();
    // The face read here is the one after the tap: the cancel face means that the booster has just
    // been switched on.
    if (toggle->getSelectedIndex() == BoostersToggleMenuItem::kCancelFace) {
        // Only one booster is in use at a time, so the former switch goes back to its use face.
        // With X2 in use, a tap on X5 resets the X2 switch and then stores X5; the member must
        // still hold the old type here.
        if (m_nBoosterInUse != 0 && m_nBoosterInUse != type) {
            if (BoostersToggleMenuItem* other = getSwitch(m_nBoosterInUse)) {
                other->setSelectedIndex(BoostersToggleMenuItem::kUseFace);
            }
        }
        m_nBoosterInUse = type;
        user->setUseBoostersType(type);
        focusCard(type);
    } else {
        // 0 stands for no booster, both here and in the player. The focus stays on the card it was
        // on.
        m_nBoosterInUse = 0;
        user->setUseBoostersType(0);
    }
    // Sent after either branch has updated the player. The value is read back from the player, so
    // listeners get what it now holds, 0 after a cancel.
    engine::NotificationCenter::shared().postNotification(
        kNotificationUseBoosters, engine::Integer::create(user->getUseBoostersType()));
}

void BoostersAlert::openStore(int boostersType) {
    StoreAlert* store = StoreAlert::create(kStoreAlertTabTypeBoosters, kShowStoreSourceBoosters);
    if (!store) {
        return;
    }
    // The tab, the keypad delegate and the shadow are set before the store is shown. It opens as a
    // child of this dialog, which stays in place beneath it.
    store->setLastKeypadDelegate(this);
    store->switchBoostersTab(boostersType);
    store->setShowShadowLayer(false, nullptr);
    store->showInNode(this, true);
}

void BoostersAlert::buyMenuItemAction(engine::Object* sender) {
    auto* buy = dynamic_cast<engine::Node*>(sender);
    // A buy button stays in the menu after the notification hides it, so a call from a hidden one
    // is dropped before any sound or store.
    if (!buy || !storeart::isShown(buy)) {
        return;
    }
    playEffect(kSoundEffectButtonTap, false);
    openStore(buy->getTag());
    focusCard(buy->getTag());
}

void BoostersAlert::addBoostersMenuItemAction(engine::Object* sender) {
    (void)sender;
    playEffect(kSoundEffectButtonTap, false);
    engine::MenuItem* current = m_pCards->getCurrentMenuItem();
    // The store opens at the booster of the focused card, or at X2 when no card is selected.
    openStore(current ? current->getTag() : kBoostersTypeX2);
}

void BoostersAlert::notificationUpdateBoosters(engine::Object* object) {
    (void)object;
    for (int type = kBoostersTypeX2; type <= kBoostersTypeX10; ++type) {
        const int count = ownedCount(type);
        m_pCountLabels[type - kBoostersTypeX2]->setString(std::to_string(count).c_str());
        // When a count goes from 0 to 2, the label reads 2, the switch appears and the buy button
        // in the same place is hidden.
        if (count > 0) {
            m_pSwitches[type - kBoostersTypeX2]->setVisible(true);
            // A booster that was already owned when the view was built has no buy button, hence
            // the check.
            if (engine::MenuItem* buy = m_pBuyButtons[type - kBoostersTypeX2]) {
                buy->setVisible(false);
            }
        }
    }
}

BoostersToggleMenuItem* BoostersAlert::getSwitch(int boostersType) const {
    // The range check comes before the subtraction is used as an index, so any other type answers
    // null instead of reading outside the array.
    return isBoosterType(boostersType) ? m_pSwitches[boostersType - kBoostersTypeX2] : nullptr;
}

// Null also for a booster owned when the view was built, so callers must check the answer even for
// a valid type.
engine::MenuItem* BoostersAlert::getBuyButton(int boostersType) const {
    return isBoosterType(boostersType) ? m_pBuyButtons[boostersType - kBoostersTypeX2] : nullptr;
}

QXLabelSpriteFrame* BoostersAlert::getCountLabel(int boostersType) const {
    return isBoosterType(boostersType) ? m_pCountLabels[boostersType - kBoostersTypeX2] : nullptr;
}
