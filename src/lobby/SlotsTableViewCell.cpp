/*
 * Builds the content of a carousel tile inside a holder node, so that scaling works on the holder
 * while the tile keeps its place. Creation and reloading both lead to buildContent, which picks
 * the pieces by kind; machine tiles go on to buildSlots, which asks the game user whether the
 * machine is locked. The picture, lock, tip and menu fields refer to children of the holder and
 * have to be reset whenever the holder is emptied. While in the running scene, the tile listens
 * for unlock notifications and hides its lock when its own machine is named.
 */
#include "lobby/SlotsTableViewCell.h"

#include "lobby/DailyBonusTitleNode.h"

#include "lobby/LobbyArt.h"
#include "lobby/UnlockSlotsAlert.h"

#include "ui/GridNode.h"
#include "ui/IgnoreMoveMenu.h"
#include "ui/QXLabelSpriteFrame.h"

#include "config/GameConfig.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/Slots.h"
#include "slots/SlotsDefine.h"
#include "slots/SlotsFactory.h"

#include "engine/base/Integer.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Sprite.h"

#include <cstdio>
#include <string>

namespace {

const int kMachineWithTip = 1001;
const char* const kLockInfoFrame = "LobbyLayer/LockInfoBg.png";
const char* const kNumberGlyphs = "LobbyLayer/UnlockLevelNumber/";

engine::Size cellSize() {
    GameConfig* config = GameConfig::sharedGameConfig();
    return engine::Size(config->getSlotsTableViewCellWidth(), config->getSlotsTableViewCellHeight());
}

engine::Node* numberLabel(int value, const engine::Point& offset) {
    QXLabelSpriteFrame* label =
        QXLabelSpriteFrame::create(std::to_string(value).c_str(), kNumberGlyphs, nullptr);
    if (!label) {
        // An empty node stands in for a missing label, so that lockCell never puts a null ahead of
        // the one that closes the list given to GridNode.
        return engine::Node::create();
    }
    label->setCharacterOffset(offset);
    return label;
}

engine::Sprite* centredFrame(const char* name) {
    engine::Sprite* sprite = LobbyArt::frameSprite(name);
    sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return sprite;
}

} // namespace

SlotsTableViewCell* SlotsTableViewCell::createWithType(SlotsCellType cellType, int slotsType) {
    SlotsTableViewCell* cell = new SlotsTableViewCell();
    return engine::autoreleasedIf(cell, cell->initWithType(cellType, slotsType));
}

bool SlotsTableViewCell::initWithType(SlotsCellType cellType, int slotsType) {
    if (!Node::init()) {
        return false;
    }
    const engine::Size size = cellSize();
    setContentSize(size);
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(size);
    holder->ignoreAnchorPointForPosition(false);
    // The anchor and the position name the same point, so at scale 1 the holder covers the tile
    // exactly. For a height of 200 the fixed point is y = 60, and at scale 0.6 the content spans
    // 24 to 144.
    holder->setAnchorPoint(engine::Point(0.5f, 0.3f));
    holder->setPosition(size.width / 2, 0.3f * size.height);
    holder->setCascadeOpacityEnabled(true);
    addChild(holder);
    m_pContentHolder = holder;
    addEmptyMenu();
    // A fresh tile is blank; building sets the kind asked for.
    buildContent(cellType, slotsType);
    return true;
}

void SlotsTableViewCell::addEmptyMenu() {
    IgnoreMoveMenu* menu = IgnoreMoveMenu::create();
    menu->setAnchorPoint(engine::Point(0, 0));
    menu->setPosition(0, 0);
    // A menu made during a reload takes over the current flag, so a disabled tile does not come
    // back with a working menu.
    menu->setEnabled(m_bEnabled);
    m_pContentHolder->addChild(menu, kMenuZOrder);
    m_pMenu = menu;
}

void SlotsTableViewCell::reloadWithType(SlotsCellType cellType, int slotsType) {
    if (cellType != m_eCellType) {
        // This removes the menu as well, so it is made again below. The fields hold references
        // that would keep detached nodes alive: with an old m_pLockInfo, lockCell would update a
        // sprite that is no longer on the tile.
        m_pContentHolder->removeAllChildren();
        m_pPicture = nullptr;
        m_pLockInfo = nullptr;
        m_pTip = nullptr;
        addEmptyMenu();
        buildContent(cellType, slotsType);
        return;
    }
    if (cellType == kSlotsCellTypeSlots && slotsType != m_nSlotsType) {
        buildContent(cellType, slotsType);
    }
}

// Replaces any earlier picture, which lets a machine tile be rebuilt without emptying the holder.
// The picture sits at z order 0, under the lock at 1 and the menu at 10.
void SlotsTableViewCell::setPicture(engine::Sprite* picture) {
    if (m_pPicture) {
        m_pPicture->removeFromParentAndCleanup(true);
    }
    const engine::Size size = m_pContentHolder->getContentSize();
    picture->setAnchorPoint(engine::Point(0.5f, 0.5f));
    picture->setPosition(size.width / 2, size.height / 2);
    picture->setCascadeOpacityEnabled(true);
    m_pContentHolder->addChild(picture, 0);
    m_pPicture = picture;
}

// Kinds other than machines add their extra sprites without removing earlier ones, so they need a
// holder with nothing but the menu in it. Machine tiles may be built again in place, because
// buildSlots replaces or reuses its pieces.
void SlotsTableViewCell::buildContent(SlotsCellType cellType, int slotsType) {
    m_eCellType = cellType;
    m_nSlotsType = slotsType;
    const engine::Size holder = m_pContentHolder->getContentSize();
    switch (cellType) {
    case kSlotsCellTypeSlots:
        buildSlots();
        break;
    case kSlotsCellTypeComingSoon: {
        setPicture(LobbyArt::fileSprite("Slots/Slots_ComingSoon.pvr.ccz"));
        engine::Sprite* title = centredFrame("LobbyLayer/ComingSoonTitle.png");
        title->setPosition(m_pPicture->getContentSize().width / 2, 47.5f);
        // As a child of the picture, the title takes part in its fade through the cascading
        // opacity. Sprites added straight to the holder are scaled with it, but setScale does not
        // fade them.
        m_pPicture->addChild(title);
        break;
    }
    case kSlotsCellTypeRate: {
        setPicture(LobbyArt::fileSprite("Slots/Slots_Rate.pvr.ccz"));
        engine::Sprite* title = centredFrame("LobbyLayer/RateTitle.png");
        title->setPosition(m_pPicture->getContentSize().width / 2, 37.5f);
        m_pPicture->addChild(title);
        engine::Sprite* tip = LobbyArt::frameSprite("LobbyLayer/RateTip.png");
        tip->setAnchorPoint(engine::Point(1, 0));
        tip->setPosition(
            LobbyArt::fitPoint(engine::Point(231.875f, 5.625f), engine::Point(244.375f, 5.625f)));
        m_pContentHolder->addChild(tip);
        engine::Sprite* star = centredFrame("LobbyLayer/star.png");
        star->setPosition(
            LobbyArt::fitPoint(engine::Point(74.375f, 139.375f), engine::Point(86.875f, 139.375f)));
        m_pContentHolder->addChild(star, 0, kRateStarTag);
        engine::Sprite* rateUs = centredFrame("LobbyLayer/rateUs.png");
        rateUs->setPosition(
            LobbyArt::fitPoint(engine::Point(123.125f, 108.75f), engine::Point(135.625f, 108.75f)));
        m_pContentHolder->addChild(rateUs, 0, kRateUsTag);
        break;
    }
    case kSlotsCellTypeDailySpin: {
        setPicture(LobbyArt::fileSprite("Slots/Slots_DailySpin.pvr.ccz"));
        // The countdown to the next free wheel spin.
        if (DailyBonusTitleNode* countdown = m_pPicture ? DailyBonusTitleNode::create() : nullptr) {
            countdown->setPosition(m_pPicture->getContentSize().width / 2, 41.25f);
            m_pPicture->addChild(countdown);
        }
        engine::Sprite* caption = LobbyArt::frameSprite("LobbyLayer/str_spin.png");
        caption->setPosition(holder.width / 2 + 0.625f, 166.25f);
        m_pContentHolder->addChild(caption);
        break;
    }
    case kSlotsCellTypeBlank:
    default:
        break;
    }
}

void SlotsTableViewCell::buildSlots() {
    char file[64];
    // The fixed text takes 26 characters and a 32-bit number at most 11, so the path fits the
    // buffer.
    std::snprintf(file, sizeof file, "Slots/Slots_%d/Slots.pvr.ccz", m_nSlotsType);
    setPicture(LobbyArt::fileSprite(file));
    if (DataSource::sharedDataSource()->getGameUser()->isSlotsLocked(m_nSlotsType)) {
        lockCell();
    } else {
        unlockCell();
    }
    // A tile rebuilt in place may have shown the tip for its previous machine, so the old tip goes
    // before the new machine is checked.
    if (m_pTip) {
        m_pTip->removeFromParentAndCleanup(true);
        m_pTip = nullptr;
    }
    if (m_nSlotsType == kMachineWithTip) {
        engine::Sprite* tip = centredFrame("LobbyLayer/tip_moreBonus.png");
        tip->setPosition(206.25f, 28.125f);
        m_pContentHolder->addChild(tip, 10, kTipTag);
        m_pTip = tip;
    }
}

// The lock's background is made once and then reused, hidden or shown. Its children are rebuilt on
// every call, because the price or level depends on the machine the tile now has.
void SlotsTableViewCell::lockCell() {
    if (!m_pLockInfo) {
        engine::Sprite* info = centredFrame(kLockInfoFrame);
        info->setPosition(cellSize().width / 2, 45);
        info->setCascadeOpacityEnabled(true);
        m_pContentHolder->addChild(info, 1);
        m_pLockInfo = info;
    }
    m_pLockInfo->setVisible(true);
    m_pLockInfo->removeAllChildren();
    engine::Sprite* lock = centredFrame("LobbyLayer/lock.png");
    lock->setPosition(34.375f, 28.125f);
    m_pLockInfo->addChild(lock, 1);

    Slots* slots = SlotsFactory::sharedSlotsFactory()->getSlotsWithType(m_nSlotsType);
    // Without a machine object the padlock still shows, just with no level or price beside it; an
    // unlock type not handled below ends the same way.
    if (!slots) {
        return;
    }
    engine::Node* first = nullptr;
    engine::Node* second = nullptr;
    switch (slots->getUnlockType()) {
    // Both mixed types show the level alone, as title then number; the gem or coin alternative is
    // not displayed. The pure gem and coin types show the number first, then the icon.
    case kSlotsUnlockTypeLevelOrGems:
    case kSlotsUnlockTypeLevelOrCoins:
        first = LobbyArt::frameSprite("LobbyLayer/LevelTitle.png");
        second = numberLabel(slots->getUnlockLevel(), engine::Point(-1.25f, 0));
        break;
    case kSlotsUnlockTypeGems:
        first = numberLabel(slots->getUnlockGems(), engine::Point(-3.125f, 0));
        second = LobbyArt::frameSprite("Common/icon_gem.png");
        second->setCascadeOpacityEnabled(true);
        break;
    case kSlotsUnlockTypeCoins:
        first = numberLabel(slots->getUnlockCoins(), engine::Point(-3.125f, 0));
        second = LobbyArt::frameSprite("Common/icon_coin.png");
        break;
    default:
        return;
    }
    GridNode* row = GridNode::create(3.125f, first, second, nullptr);
    if (row) {
        row->ignoreAnchorPointForPosition(false);
        row->setAnchorPoint(engine::Point(0.5f, 0.5f));
        row->setPosition(109.375f, 25);
        m_pLockInfo->addChild(row, 2);
    }
}

// Hides the lock but keeps the sprite for a later lockCell. The game user's own record of the lock
// is not changed here.
void SlotsTableViewCell::unlockCell() {
    if (m_pLockInfo) {
        m_pLockInfo->setVisible(false);
    }
}

bool SlotsTableViewCell::isLockShown() const {
    return m_pLockInfo && m_pLockInfo->isVisible();
}

void SlotsTableViewCell::setEnabled(bool enabled) {
    m_bEnabled = enabled;
    if (m_pMenu) {
        m_pMenu->setEnabled(enabled);
    }
}

// Before the holder exists, the scale goes to the node itself. Expects a scale from 0 to 1, since
// the opacity has to stay within 0 to 255; the fraction is cut off, so 0.75 gives 191.25 and then
// 191. The table calls this after fetching tiles, which gives a new picture or lock its fade in
// the same pass.
void SlotsTableViewCell::setScale(float scale) {
    if (!m_pContentHolder) {
        Node::setScale(scale);
        return;
    }
    m_pContentHolder->setScale(scale);
    const auto opacity = static_cast<engine::Byte>(scale * 255);
    if (m_pPicture) {
        m_pPicture->setOpacity(opacity);
    }
    if (m_pLockInfo) {
        m_pLockInfo->setOpacity(opacity);
    }
}

void SlotsTableViewCell::notificationUnlockSlots(engine::Object* object) {
    auto* machine = dynamic_cast<engine::Integer*>(object);
    // The cast gives null for an object of another class, which is then ignored. The kind is
    // checked too, because tiles of other kinds also store a machine number.
    if (machine && m_eCellType == kSlotsCellTypeSlots && machine->getValue() == m_nSlotsType) {
        unlockCell();
    }
}

// Observing starts here and ends in onExit, so the two must stay paired. A recycled tile has been
// taken out of the container and hears nothing until it is placed again.
void SlotsTableViewCell::onEnter() {
    Node::onEnter();
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectSelector(&SlotsTableViewCell::notificationUnlockSlots), kNotificationUnlockSlots);
}

void SlotsTableViewCell::onExit() {
    engine::NotificationCenter::shared().removeObserver(this, kNotificationUnlockSlots);
    Node::onExit();
}
