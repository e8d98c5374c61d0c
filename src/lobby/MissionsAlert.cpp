/*
 * Shows the missions in a popup as a table three rows high, and is itself the table's data source
 * and delegate. It keeps no list of its own: row count and cells are read from the completed,
 * in-progress and done arrays of AchievementController, treated as one list in that order. While
 * the popup is on screen it listens for mission updates and answers them with a delayed reload,
 * which makes the table ask for its rows again.
 */
#include "lobby/MissionsAlert.h"

#include "lobby/ArtBoard.h"
#include "lobby/MissionsCell.h"

#include "ui/MenuItemSpriteExt.h"

#include "model/AchievementController.h"
#include "model/AchievementData.h"

#include "kit/LocalizedNames.h"
#include "kit/QXLocalizedString.h"
#include "kit/QXResolutionHelper.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Sprite.h"

#include <algorithm>

namespace {

const char* const kBackground = "Common/AlertBg_1.pvr.ccz";
// The art board of the list, fitted into the background.
const engine::Size kBoardArt(1100.0f, 760.0f);

float artUnit() {
    return 1.0f / qorvex::QXResolutionHelper::getFitContentScale(qorvex::kQXResolution_768x1280);
}

AchievementController* missions() {
    return AchievementController::sharedController();
}

} // namespace

MissionsAlert* MissionsAlert::create() {
    return finishCreate(new MissionsAlert(), ArtBoard::picture(kBackground));
}

void MissionsAlert::load() {
    ArtBoard::loadSheetWithTwin("LobbyLayer/MissionsAlert");
    ArtBoard::loadSheetWithTwin("Common/Common");
}

void MissionsAlert::unload() {
    LayerBoard::unloadTextureForKey("LobbyLayer/MissionsAlert");
    LayerBoard::unloadTextureForKey("Common/AlertBg_1");
    // The fonts are released under their localized names, which differ from the keys used here. A
    // font without such a name is skipped.
    for (const char* font : {"Font/MissionTitle", "Font/MissionContent"}) {
        if (engine::String* name = getLocalizedFontName(font)) {
            LayerBoard::unloadFontTextureForKey(name->getCString());
        }
    }
    // The sheet's localized twin has a texture of its own, so it is released too when the current
    // language names one.
    if (engine::String* twin =
            qorvex::QXLocalizedString::sharedInstance()->getLocalizedString("LobbyLayer/MissionsAlert")) {
        LayerBoard::unloadTextureForKey(twin->getCString());
    }
}

bool MissionsAlert::createView() {
    AlertBase::createView();
    setName("MissionsAlert");
    setAnimationType(kAlertAnimationTop);

    // The list is laid out on its art board, scaled to fit the background.
    const float unit = artUnit();
    const engine::Size picture = getContentSize();
    const engine::Size board(kBoardArt.width * unit, kBoardArt.height * unit);
    // The smaller ratio keeps the whole board inside the picture. If the picture is as wide as the
    // board but only 684 art pixels high, the ratios are 1 and 684 / 760 = 0.9, and the board is
    // drawn at 0.9.
    const float scale = std::min(picture.width / board.width, picture.height / board.height);
    engine::Node* content = engine::Node::create();
    content->setContentSize(board);
    content->setAnchorPoint(engine::Point(0.5f, 0.5f));
    content->ignoreAnchorPointForPosition(false);
    content->setPosition(picture.width / 2, picture.height / 2);
    content->setScale(scale);
    addChild(content);

    engine::Sprite* titleBar = ArtBoard::frame("MissionsAlert/AlertTitleBg_3.png");
    titleBar->setPosition(board.width / 2, 655.0f * unit);
    engine::Sprite* title = ArtBoard::frame("MissionsAlert/title.png");
    title->setPosition(titleBar->getContentSize().width / 2, titleBar->getContentSize().height / 2);
    titleBar->addChild(title);
    // Placed one layer above the table, which is added later at the default order and would
    // otherwise cover the bar where they meet.
    content->addChild(titleBar, 1);

    // The button belongs to the board menu and not to the content node, so the board's scale has
    // to be applied to its place and size by hand. Art x 1025 lies 475 pixels right of the board's
    // middle at 550, which becomes 475 * unit * scale from the picture's middle.
    MenuItemSpriteExt* close =
        MenuItemSpriteExt::create("Common/button_close_1.png", "Common/button_close_2.png", this,
                                  engine::menuSelector(&MissionsAlert::closeMenuItemAction));
    if (close) {
        // The board's place, in the popup menu's space.
        const engine::Point place(picture.width / 2 + (1025.0f * unit - board.width / 2) * scale,
                                  picture.height / 2 + (665.0f * unit - board.height / 2) * scale);
        close->setPosition(place);
        close->setScale(scale);
        close->setTag(kCloseTag);
        getBoardMenu()->addChild(close);
    }

    const float rowHeight = MissionsCell::kArtHeight * unit;
    m_pTableLayer =
        qorvex::QXTableLayer::create(engine::Size(MissionsCell::kArtWidth * unit, rowHeight * 3), this);
    // Without a table there is nothing to show, so this is the one missing part that fails the
    // view.
    if (!m_pTableLayer) {
        return false;
    }
    m_pTableLayer->setTableDelegate(this);
    m_pTableLayer->setRowHeight(rowHeight);
    m_pTableLayer->setTouchPriority(kTouchPriority);
    // Anchored at the middle of its lower edge, so the table stands on art height 78 and a change
    // of its height moves only the top.
    m_pTableLayer->setAnchorPoint(engine::Point(0.5f, 0.0f));
    m_pTableLayer->ignoreAnchorPointForPosition(false);
    m_pTableLayer->setPosition(board.width / 2, 78.0f * unit);
    content->addChild(m_pTableLayer);
    return true;
}

void MissionsAlert::onEnter() {
    AlertBase::onEnter();
    // Registered on entering and removed in onExit under the same name, so updates do not reach
    // the popup while it is off screen.
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectSelector(&MissionsAlert::notificationUpdateAchievement),
        kNotificationUpdateAchievement, nullptr);
}

void MissionsAlert::onExit() {
    engine::NotificationCenter::shared().removeObserver(this, kNotificationUpdateAchievement);
    AlertBase::onExit();
}

// The sum has to cover the same three arrays that tableLayerCellForRow walks, or rows would be
// lost or come up empty.
unsigned int MissionsAlert::tableLayerNumberOfRows(qorvex::QXTableLayer*) {
    AchievementController* controller = missions();
    return static_cast<unsigned int>(controller->getCompletedArray()->count() +
                                     controller->getInProgressArray()->count() +
                                     controller->getDoneArray()->count());
}

qorvex::QXTableLayerCell* MissionsAlert::tableLayerCellForRow(qorvex::QXTableLayer* table, unsigned int row) {
    AchievementController* controller = missions();
    AchievementData* data = nullptr;
    std::size_t index = row;
    for (engine::Array* list :
         {controller->getCompletedArray(), controller->getInProgressArray(), controller->getDoneArray()}) {
        // The row is counted down through the arrays. With 2 completed and 3 in progress, row 4
        // passes the first array as 4 - 2 = 2 and finds the third mission in progress.
        if (index < list->count()) {
            data = engine::cast<AchievementData>(list->objectAtIndex(index));
            break;
        }
        index -= list->count();
    }
    // Reached when the row lies behind the last mission, for instance because the arrays have
    // become shorter since the rows were counted.
    if (!data) {
        return nullptr;
    }
    // The cast also covers an empty queue: a null result falls through to making a new cell. A
    // reused cell still shows its former mission until it is reloaded.
    if (auto* cell = dynamic_cast<MissionsCell*>(
            table->dequeueReusableCellWithIdentifier(MissionsCell::kReuseIdentifier))) {
        cell->reloadWithAchievementData(data);
        return cell;
    }
    return MissionsCell::create(MissionsCell::kReuseIdentifier, data);
}

void MissionsAlert::tableLayerDidSelectedRow(qorvex::QXTableLayer*, unsigned int) {}

void MissionsAlert::notificationUpdateAchievement(engine::Object*) {
    // The reload below uses the table without a check of its own, so nothing is scheduled until
    // there is one.
    if (!m_pTableLayer) {
        return;
    }
    // A burst of updates reloads once, a second after the last.
    stopActionByTag(kReloadActionTag);
    // Each update replaces the waiting reload with a fresh one, so updates at 0, 0.4 and 0.9 s
    // cause one reload at 1.9 s. Claiming a row can thus re-sort the arrays without the table
    // being rebuilt at every step.
    engine::Action* reload = engine::Sequence::create({
        engine::DelayTime::create(kReloadDelaySeconds),
        engine::CallFunc::create([this] { m_pTableLayer->reloadData(); }),
    });
    // The tag must be set before the action runs, since the next update finds and stops the
    // waiting reload by it.
    reload->setTag(kReloadActionTag);
    runAction(reload);
}

void MissionsAlert::closeMenuItemAction(engine::Object*) {
    playEffect(kSoundEffectButtonTap, false);
    dismiss(true);
}
