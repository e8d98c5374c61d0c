/*
 * Runs the lobby screen: it builds the top bar, machine carousel, mini slots and buttons, and
 * routes taps to popups, the daily wheel or a game scene. Sheets are loaded before the view looks
 * up frames, and carousel and keypad input is opened once the entry transition ends. Popups go out
 * through showAlert, and their closing leads back to the daily bonus check. m_eFrom and
 * m_bDailySlotsBlocked decide whether the wheel may open by itself. Locks on the menu, carousel or
 * keypad are undone by a later callback, unless the lobby is being left for good.
 */
#include "lobby/LobbyLayer.h"

#include "lobby/CleanTimeAlert.h"
#include "lobby/DailySlotsLayer.h"
#include "lobby/FirstPurchaseMenuItem.h"
#include "lobby/MiniSlotsNode.h"
#include "lobby/MiniSlotsPayTableAlert.h"
#include "lobby/MissionsAlert.h"
#include "lobby/VideoBonusAlert.h"

#include "lobby/LobbyArt.h"
#include "lobby/MissionsMenuItem.h"
#include "lobby/NoConnectAlert.h"
#include "lobby/RankingsMenuItem.h"
#include "lobby/UnlockSlotsAlert.h"
#include "lobby/VideoBonusMenuItem.h"

#include "game/CoinsNode.h"
#include "game/GameLayer.h"
#include "game/GameSceneLinks.h"
#include "game/GemsNode.h"
#include "game/LevelNode.h"
#include "ui/AlertBase.h"
#include "ui/NoTouchLayer.h"
#include "ui/QXLabelSpriteFrame.h"

#include "config/GameConfig.h"
#include "kit/DateUtil.h"
#include "kit/LocalizedNames.h"
#include "kit/QXLocalizedString.h"
#include "kit/QXResolutionHelper.h"
#include "kit/TextKeys.h"
#include "model/AchievementController.h"
#include "model/AppInfo.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "platform/QXAdAlertBase.h"
#include "platform/QXAdController.h"
#include "platform/QXAdKitHelper.h"
#include "platform/QXGameCommon.h"
#include "platform/QXUmengHelper.h"
#include "platform/QXVideoAdCallback.h"
#include "slots/SlotsDefine.h"
#include "slots/SlotsFactory.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/TransitionFade.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Shared by successive lobby layers for the life of the process, so the rating prompt skips just
// the first entry after a start.
bool s_bFirstLobbyEntry = true;

// This machine number does not follow the index arithmetic of the others, so it is mapped by hand
// to cell 3 wherever numbers and indexes are converted.
const int kMachineAtIndex3 = 1001;
// Cells beyond the machines: blank, rate, daily spin and coming soon.
const int kExtraCells = 4;
// Seconds between finding the bonus due and opening the wheel; the scene push then runs from the
// scheduler and not inside the callback that did the check.
const float kDailySlotsDelay = 0.1f;

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

GameConfig* config() {
    return GameConfig::sharedGameConfig();
}

RequestServerTimeStatus serverTimeStatus() {
    return DateUtil::sharedDateUtil()->getRequestServerTimeStatus();
}

// A null sender stays silent, so an action called from code and not by a tap makes no sound.
void tapSound(engine::Object* sender) {
    if (sender) {
        GameSound::sharedGameSound()->playEffect(kSoundEffectButtonTap, false);
    }
}

std::string text(const qorvex::TextKey& key) {
    engine::String* value = qorvex::localizedText(key);
    return value ? value->getCString() : std::string();
}

// Local midnight of a device-clock second.
long long localMidnight(long long time) {
    std::time_t moment = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&moment, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // -1 lets mktime work out whether daylight saving applies at midnight; the value left by
    // localtime_r belongs to the original hour and may differ on a changeover day.
    local.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&local));
}

} // namespace

const char* const LobbyLayer::kName = "LobbyLayer";

bool LobbyLayer::isFirstLobbyEntry() {
    return s_bFirstLobbyEntry;
}

void LobbyLayer::setFirstLobbyEntry(bool first) {
    s_bFirstLobbyEntry = first;
}

// When the layer cannot be made the scene is still returned, just empty, so callers get a scene to
// run either way.
engine::Scene* LobbyLayer::scene(LobbyFromWhere from, bool interstitialShown) {
    engine::Scene* scene = engine::Scene::create();
    if (LobbyLayer* layer = create(from, interstitialShown)) {
        scene->addChild(layer);
    }
    return scene;
}

LobbyLayer* LobbyLayer::create(LobbyFromWhere from, bool interstitialShown) {
    LobbyLayer* layer = new LobbyLayer();
    return engine::autoreleasedIf(layer, layer->init(from, interstitialShown));
}

// The art lives as long as the layer: a lobby waiting under the pushed wheel scene keeps its
// textures, and a replaced one lets them go when it is destroyed.
LobbyLayer::~LobbyLayer() {
    unload();
}

bool LobbyLayer::init(LobbyFromWhere from, bool interstitialShown) {
    if (!LayerBoard::init()) {
        return false;
    }
    setName(kName);
    m_eFrom = from;
    m_bInterstitialShown = interstitialShown;
    // Sheets come before the view because LobbyArt::frameSprite gives an empty sprite for a frame
    // that is not cached yet.
    load();
    return createView();
}

void LobbyLayer::load() {
    LobbyArt::loadWithTwin("Common/Common");
    LobbyArt::loadWithTwin("LobbyLayer/LobbyLayer");
}

// Releases more than load asked for: the background and hub pictures read in createView, plus the
// machine, extra-cell and font textures used by the lobby's parts.
void LobbyLayer::unload() {
    LobbyArt::unloadWithTwin("LobbyLayer/LobbyLayer");
    LayerBoard::unloadTextureForKey("LobbyLayer/LobbyLayerBg");
    LayerBoard::unloadTextureForKey("GameLayer/topHub");
    if (engine::Array* types = SlotsFactory::sharedSlotsFactory()->getAllSlotsType()) {
        for (std::size_t i = 0; i < types->count(); ++i) {
            if (auto* type = dynamic_cast<engine::Integer*>(types->objectAtIndex(i))) {
                char key[48];
                // Machine type 5 gives the key Slots/Slots_5/Slots; 48 characters are enough for
                // the longest int.
                std::snprintf(key, sizeof key, "Slots/Slots_%d/Slots", type->getValue());
                LayerBoard::unloadTextureForKey(key);
            }
        }
    }
    LayerBoard::unloadTextureForKey("Slots/Slots_Rate");
    LayerBoard::unloadTextureForKey("Slots/Slots_ComingSoon");
    LayerBoard::unloadTextureForKey("Slots/Slots_DailySpin");
    for (const char* font : {"Font/MiniSlotsInfo", "Font/MissionTitle"}) {
        if (engine::String* name = getLocalizedFontName(font)) {
            LayerBoard::unloadFontTextureForKey(name->getCString());
        }
    }
}

bool LobbyLayer::createView() {
    // A repeated call must not build a second set of children, so it reports success and leaves
    // the view alone.
    if (getLayerCreated()) {
        return true;
    }
    LayerBoard::createView();
    // Made here but not added by this method: showDailySlots puts it over the lobby and
    // onEnterTransitionDidFinish takes it off again.
    m_pNoTouchLayer = NoTouchLayer::create();

    engine::Array* types = SlotsFactory::sharedSlotsFactory()->getAllSlotsType();
    // Has to be set before reloadData below, because the table callbacks read it. Six machines
    // give 10 cells.
    m_nCellCount = static_cast<int>(types ? types->count() : 0) + kExtraCells;

    const engine::Size win = getWinSize();
    const float W = win.width;
    const float H = win.height;
    engine::Menu* menu = getBoardMenu();

    engine::Sprite* background = LobbyArt::fileSprite("LobbyLayer/LobbyLayerBg.pvr.ccz");
    background->setAnchorPoint(engine::Point(0.5f, 0.5f));
    background->setPosition(W / 2, H / 2);
    background->setScale(qorvex::QXResolutionHelper::getBackgroundContentScale());
    addChild(background, -10, kBackgroundTag);

    // The top bar: the hub picture twice side by side, with two separators.
    engine::Sprite* bar = engine::Sprite::create();
    engine::Sprite* left = LobbyArt::fileSprite("GameLayer/topHub.pvr.ccz");
    const engine::Size hub = left->getContentSize();
    // With a hub picture 512 wide the bar is 1024 wide, the halves are centred at 256 and 768, and
    // the separators stand at 96.25 and 927.75, or 68.75 and 955.25 at the wide fit.
    bar->setContentSize(engine::Size(hub.width * 2, hub.height));
    left->setAnchorPoint(engine::Point(0.5f, 0.5f));
    left->setPosition(hub.width * 0.5f, hub.height / 2);
    bar->addChild(left);
    engine::Sprite* right = LobbyArt::fileSprite("GameLayer/topHub.pvr.ccz");
    right->setAnchorPoint(engine::Point(0.5f, 0.5f));
    right->setPosition(hub.width * 1.5f, hub.height / 2);
    bar->addChild(right);
    const float inset = LobbyArt::isWideFit() ? 68.75f : 96.25f;
    for (float x : {inset, hub.width * 2 - inset}) {
        engine::Sprite* line = LobbyArt::frameSprite("Common/line.png");
        line->setAnchorPoint(engine::Point(0.5f, 1));
        line->setPosition(x, hub.height + 1);
        bar->addChild(line);
    }
    // Anchored at its top centre, the bar hangs from the upper screen edge whatever the height of
    // the hub picture.
    bar->setAnchorPoint(engine::Point(0.5f, 1));
    bar->setPosition(W / 2, H);
    addChild(bar, 0, kTopBarTag);

    engine::MenuItemSprite* settings =
        engine::MenuItemSprite::create(LobbyArt::frameSprite("LobbyLayer/button_setting_1.png"),
                                       LobbyArt::frameSprite("LobbyLayer/button_setting_2.png"), this,
                                       engine::menuSelector(&LobbyLayer::settringMenuItemAction));
    settings->setAnchorPoint(engine::Point(0.5f, 0.5f));
    settings->setPosition(W - 34.375f, 453.75f);
    settings->setName("SettingsButton");
    menu->addChild(settings, 0, kSettingsButtonTag);

    engine::Array* completed = AchievementController::sharedController()->getCompletedArray();
    MissionsMenuItem* missions =
        MissionsMenuItem::createWithCount(completed ? static_cast<int>(completed->count()) : 0);
    missions->setTarget(this, engine::menuSelector(&LobbyLayer::missionMenuItemAction));
    missions->setAnchorPoint(engine::Point(0, 0));
    missions->setPosition(62.5f, 6.25f);
    missions->setName("MissionsButton");
    menu->addChild(missions, 0, kMissionsButtonTag);
    m_pMissionsMenuItem = missions;

    // The node is a child of the layer and not of the board menu. Its three buttons and its
    // finished callback point at this class; miniSlotsDidFinished is what unlocks the lobby after
    // a spin.
    if (MiniSlotsNode* slots = MiniSlotsNode::create()) {
        slots->setAnchorPoint(engine::Point(0.5f, 0));
        slots->setPosition(W / 2, 6.25f);
        slots->getPayTableMenuItem()->setTarget(this,
                                                engine::menuSelector(&LobbyLayer::payTableMenuItemAction));
        slots->getCleanTimeMenuItem()->setTarget(this,
                                                 engine::menuSelector(&LobbyLayer::cleanTimeMenuItemAction));
        slots->getSpinMenuItem()->setTarget(this, engine::menuSelector(&LobbyLayer::spinMenuItemAction));
        slots->setDidFinishCallBack(this, engine::objectSelector(&LobbyLayer::miniSlotsDidFinished));
        addChild(slots, 1);
        m_pMiniSlots = slots;
    }

    RankingsMenuItem* rankings = RankingsMenuItem::createRankingsMenuItem();
    rankings->setTarget(this, engine::menuSelector(&LobbyLayer::rankingsMenuItemAction));
    rankings->setAnchorPoint(engine::Point(1, 0));
    rankings->setPosition(W - 62.5f, 6.25f);
    menu->addChild(rankings, 0, kRankingsButtonTag);
    m_pRankingsMenuItem = rankings;

    // The level, gems and coins nodes are optional: one that cannot be made is left out, so later
    // code has to test m_pCoinsNode before using it.
    if (LevelNode* level = LevelNode::create()) {
        level->setAnchorPoint(engine::Point(1, 0.5f));
        level->setPosition(W / 2 - 125, 453.75f);
        addChild(level, 0, kLevelNodeTag);
        m_pLevelNode = level;
    }
    if (GemsNode* gems = GemsNode::create()) {
        gems->setTarget(this, engine::menuSelector(&LobbyLayer::gemsMenuItemAction));
        gems->setAnchorPoint(engine::Point(0.5f, 0.5f));
        gems->setPosition(W / 2 - 21.875f, 453.75f);
        gems->setName("GemsButton");
        menu->addChild(gems, 0, kGemsNodeTag);
    }
    if (CoinsNode* coins = CoinsNode::create()) {
        coins->setTarget(this, engine::menuSelector(&LobbyLayer::storeMenuItemAction));
        coins->setAnchorPoint(engine::Point(0, 0.5f));
        coins->setPosition(W / 2 + 81.25f, 453.75f);
        coins->setName("CoinsButton");
        menu->addChild(coins, 0, kCoinsNodeTag);
        m_pCoinsNode = coins;
    }

    // Order matters here: direction and delegate are set before reloadData asks for cells, and the
    // offset is applied once the cells exist. The offset is set without animation, so the lobby
    // opens with the last played machine already in the middle.
    SlotsTableView* table =
        SlotsTableView::create(this, engine::Size(W, config()->getSlotsTableViewCellHeight()));
    table->setDirection(kSlotsScrollViewDirectionHorizontal);
    table->setTableDelegate(this);
    table->reloadData();
    table->setContentOffset(engine::Point(offsetForSlots(user()->getLastSlotsType()), 0), false);
    table->setAnchorPoint(engine::Point(0, 0));
    table->setPosition(0, 106.25f);
    addChild(table, 0, kTableViewTag);
    m_pTableView = table;

    VideoBonusMenuItem* video = VideoBonusMenuItem::create();
    video->setTarget(this, engine::menuSelector(&LobbyLayer::videoBonusMenuItemAction));
    video->setAnchorPoint(engine::Point(0.5f, 0.5f));
    video->setPosition(W - 55, 371.875f);
    video->setName("VideoBonusButton");
    menu->addChild(video, 0, kVideoBonusButtonTag);
    m_pVideoBonusMenuItem = video;

    // The reset runs first so that the enable check below reads the state it leaves behind.
    user()->resetVideoAdsBonusCount();
    video->setVisible(user()->checkVideoAdsBonusEnable());
    // Without an enabled offer the member stays null, and update skips it. An offer that is
    // already over gets its flag during init and is hidden by the first lobby update.
    if (user()->isFirstPurchaseEnabled()) {
        auto* offer = new FirstPurchaseMenuItem();
        if (engine::autoreleasedIf(offer, offer->init())) {
            offer->setTarget(this, engine::menuSelector(&LobbyLayer::firstPurchaseMenuItemAction));
            offer->setAnchorPoint(engine::Point(0.5f, 0.5f));
            offer->setPosition(43.75f, 371.875f);
            menu->addChild(offer, 0);
            m_pFirstPurchaseMenuItem = offer;
        }
    }

    // Drives the countdown of the offer button; enterSlots stops it again.
    scheduleUpdate();
    createBtnEditor();
    return true;
}

// Gives the content offset that centres a machine's cell, with m the margin beside three cells in
// view. For W = 800 and w = 200, m is 100 and machine 1 gives 100 - 400 - 200 = -500; its cell,
// index 4, starts at 800 in the content and so covers 300 to 500 on screen, around the middle at
// 400. Machine 1001 counts as 0 and gives -300, which centres index 3.
float LobbyLayer::offsetForSlots(int slotsType) const {
    const float w = config()->getSlotsTableViewCellWidth();
    const float W = getWinSize().width;
    const float m = (W - 3 * w) / 2;
    const int t = slotsType == kMachineAtIndex3 ? 0 : slotsType;
    return m - 2 * w - w * static_cast<float>(t);
}

// Turns a cell index into its kind and machine number. With 10 cells, 0 to 2 are blank, rate and
// daily spin, 3 is machine 1001, 4 to 8 are machines 1 to 5, and 9 is coming soon. Cells that are
// not machines report slotsType 1 as a filler.
void LobbyLayer::cellKindAtIndex(unsigned int idx, unsigned int count, SlotsCellType& type, int& slotsType) {
    slotsType = 1;
    if (idx == 0) {
        type = kSlotsCellTypeBlank;
    } else if (idx == 1) {
        type = kSlotsCellTypeRate;
    } else if (idx == 2) {
        type = kSlotsCellTypeDailySpin;
    } else if (idx + 1 == count) {
        type = kSlotsCellTypeComingSoon;
    } else if (idx == 3) {
        type = kSlotsCellTypeSlots;
        slotsType = kMachineAtIndex3;
    } else {
        type = kSlotsCellTypeSlots;
        slotsType = static_cast<int>(idx) - 3;
    }
}

// Inverse of cellKindAtIndex for machine cells: 1001 gives 3 and machine 5 gives 8. The two have
// to change together, along with offsetForSlots.
unsigned int LobbyLayer::indexOfSlots(int slotsType) {
    return slotsType == kMachineAtIndex3 ? 3u : static_cast<unsigned int>(slotsType + 3);
}

// One size for the whole carousel; offsetForSlots and the one-cell scroll step rely on equal
// widths.
engine::Size LobbyLayer::tableCellSizeForIndex(SlotsTableView* table, unsigned int idx) {
    (void)table;
    (void)idx;
    return engine::Size(config()->getSlotsTableViewCellWidth(), config()->getSlotsTableViewCellHeight());
}

unsigned int LobbyLayer::numberOfCellsInTableView(SlotsTableView* table) {
    (void)table;
    return static_cast<unsigned int>(m_nCellCount);
}

SlotsTableViewCell* LobbyLayer::tableCellAtIndex(SlotsTableView* table, unsigned int idx) {
    SlotsCellType type = kSlotsCellTypeBlank;
    int slotsType = 1;
    cellKindAtIndex(idx, static_cast<unsigned int>(m_nCellCount), type, slotsType);
    // A recycled cell may have stood for another index, so its kind and machine are set anew
    // before it is handed back.
    if (SlotsTableViewCell* cell = table->dequeueCell()) {
        cell->reloadWithType(type, slotsType);
        return cell;
    }
    return SlotsTableViewCell::createWithType(type, slotsType);
}

// The notifications are tied to being on stage, and onExit removes the same two. While the wheel
// scene covers the lobby neither is heard; the return runs the daily bonus check itself.
void LobbyLayer::onEnter() {
    LayerBoard::onEnter();
    addNotification(engine::objectSelector(&LobbyLayer::requetServerTimeStatusUpdated),
                    kNotificationRequetServerTimeStatusUpdated, nullptr);
    addNotification(engine::objectSelector(&LobbyLayer::videoAdsCompleted),
                    qorvex::kNotificationVideoAdsCompleted, nullptr);
}

void LobbyLayer::onExit() {
    removeNotification(kNotificationRequetServerTimeStatusUpdated);
    removeNotification(qorvex::kNotificationVideoAdsCompleted);
    LayerBoard::onExit();
}

// Runs when the lobby first appears and again when the wheel scene is gone, so it both opens the
// input and undoes the locks set by showDailySlots.
void LobbyLayer::onEnterTransitionDidFinish() {
    LayerBoard::onEnterTransitionDidFinish();
    if (m_eFrom == kLobbyFromWhereDailySlots && m_pCoinsNode) {
        m_pCoinsNode->updateMoneyLabel();
    }
    // Arriving from anywhere but the splash keeps the wheel from opening by itself. A tap on the
    // daily spin cell lifts the block.
    if (m_eFrom != kLobbyFromWhereSplash) {
        m_bDailySlotsBlocked = true;
    }
    // The origin is used up here. A later return counts as idle unless showDailySlots has marked
    // it as coming from the wheel.
    m_eFrom = kLobbyFromWhereIdle;
    if (m_pNoTouchLayer && m_pNoTouchLayer->getParent() == this) {
        removeChild(m_pNoTouchLayer, true);
    }
    m_pTableView->setTouchEnabled(true);
    setKeypadEnabled(true);
    qorvex::QXUmengHelper::event("Lobby");
    user()->updateFTUE_Step(1);
    fadeToBackground(kSoundBackgroundLobby, 0.7f);
    // From here on a server time notification may start the daily bonus check; before this point
    // it is ignored because the check below covers it.
    m_bEntered = true;
    const RequestServerTimeStatus status = serverTimeStatus();
    // Asks for the time when there has been no request or the last one failed; any other state is
    // left alone, so a loaded time is not fetched again.
    if (status == kRequestServerTimeStatusNone || status == kRequestServerTimeStatusFailed) {
        DateUtil::sharedDateUtil()->requestServerTimeStamp();
    }
    const bool due = checkDailyBonus();
    qorvex::QXAdKitHelper::checkReward();
    promptRateIfDue(due);
}

// Counts lobby entries and asks for a rating at multiples of getShowRatePlayTimes: with 5, at
// counts 5, 10 and 15. The first entry of the process, one with the daily bonus due and one after
// an interstitial are neither counted nor prompted.
void LobbyLayer::promptRateIfDue(bool dailyBonusDue) {
    if (s_bFirstLobbyEntry) {
        s_bFirstLobbyEntry = false;
        return;
    }
    AppInfo* info = DataSource::sharedDataSource()->getAppInfo();
    // The INT_MAX test stops the counter at its top value, because adding 1 there would overflow.
    if (dailyBonusDue || m_bInterstitialShown || info->getPlayGameTimes() == INT_MAX) {
        return;
    }
    const int times = info->getPlayGameTimes() + 1;
    info->setPlayGameTimes(times);
    if (info->getDidRate()) {
        return;
    }
    const int every = info->getShowRatePlayTimes();
    // Zero switches the prompt off, and testing it first keeps the modulo from dividing by zero.
    if (every != 0 && times % every == 0) {
        user()->showRateAlert();
    }
}

// True means the bonus is due and the wheel has been scheduled, not that it will appear:
// showDailySlots still refuses while the block is set. Without a loaded server time the answer is
// false.
bool LobbyLayer::checkDailyBonus() {
    if (serverTimeStatus() == kRequestServerTimeStatusLoaded && user()->checkDailyBonus()) {
        scheduleOnce(engine::scheduleSelector(&LobbyLayer::showDailySlotsLater), kDailySlotsDelay);
        return true;
    }
    return false;
}

void LobbyLayer::showDailySlots() {
    if (m_bDailySlotsBlocked) {
        return;
    }
    // The scene is made before any state changes, so a failure leaves the lobby usable with
    // nothing to undo.
    engine::Scene* wheel = createDailySlotsScene();
    if (!wheel) {
        return;
    }
    // Tells the next onEnterTransitionDidFinish that the player comes back from the wheel, so it
    // refreshes the coin label.
    m_eFrom = kLobbyFromWhereDailySlots;
    // Keeps a second scheduled call from pushing another wheel on top of this one.
    m_bDailySlotsBlocked = true;
    if (m_pNoTouchLayer && !m_pNoTouchLayer->getParent()) {
        addChild(m_pNoTouchLayer);
    }
    m_pTableView->setTouchEnabled(false);
    pushScene(engine::TransitionFade::create(kSceneFadeSeconds, wheel));
    setKeypadEnabled(false);
}

void LobbyLayer::showDailySlotsLater(float dt) {
    (void)dt;
    showDailySlots();
}

// The lobby's own screens; a null one (a refused wheel configuration, say) leaves the lobby
// as it is.
engine::Scene* LobbyLayer::createDailySlotsScene() {
    return DailySlotsLayer::scene();
}

AlertBase* LobbyLayer::createMissionsAlert() {
    return MissionsAlert::create();
}

AlertBase* LobbyLayer::createVideoBonusAlert(int source) {
    return VideoBonusAlert::create(source);
}

AlertBase* LobbyLayer::createMiniSlotsPayTableAlert() {
    return MiniSlotsPayTableAlert::create();
}

AlertBase* LobbyLayer::createCleanTimeAlert() {
    return CleanTimeAlert::create();
}

// Both early exits postpone the check and do not lose it: before entry the transition callback
// does it, and with a popup open alertDidDismiss does it on closing.
void LobbyLayer::requetServerTimeStatusUpdated(engine::Object* object) {
    (void)object;
    if (!m_bEntered || getOpenAlert()) {
        return;
    }
    checkDailyBonus();
}

void LobbyLayer::videoAdsCompleted(engine::Object* object) {
    (void)object;
    // The video-bonus popup collects a video watched from it; one that ended with no popup
    // open is paid here.
    if (getOpenAlert()) {
        return;
    }
    user()->claimVideoAdsBonus();
}

// The cast matters as much as the tag: keyBackClicked finds featured-game popups under the same
// tag, and one that is not an AlertBase gives null here, as does having no popup.
AlertBase* LobbyLayer::getOpenAlert() const {
    return dynamic_cast<AlertBase*>(getChildByTag(AlertBase::kTag));
}

// Accepts null, so callers can pass a factory's result straight in. The lobby registers as
// delegate before the popup is shown, so that alertDidDismiss can react to its closing.
void LobbyLayer::showAlert(AlertBase* alert) {
    if (!alert) {
        return;
    }
    alert->setLastKeypadDelegate(this);
    alert->setAlertDelegate(this);
    alert->showInNode(this, true);
}

void LobbyLayer::tableCellTouched(SlotsTableView* table, SlotsTableViewCell* cell) {
    if (!cell) {
        return;
    }
    const float w = config()->getSlotsTableViewCellWidth();
    // A cell that is not enabled is not opened but scrolls the carousel one cell towards itself.
    // With W = 800, w = 200 and offset -500, the cell at x = 500 lies right of the middle, so the
    // offset becomes -700 and that cell moves to the centre.
    if (!cell->isEnabled()) {
        // The cell's position is relative to its container, which scrolls, so it is converted to
        // world space before being compared with the screen middle.
        const float x = cell->getParent() ? cell->getParent()->convertToWorldSpace(cell->getPosition()).x
                                          : cell->getPosition().x;
        const engine::Point offset = table->getContentOffset();
        const float step = x > getWinSize().width / 2 ? -w : w;
        table->setContentOffset(engine::Point(offset.x + step, offset.y), true);
        return;
    }
    tapSound(cell);
    const unsigned int idx = cell->getIdx();
    // The blank and coming soon cells answer with the tap sound and nothing else.
    if (idx == 0 || idx + 1 == static_cast<unsigned int>(m_nCellCount)) {
        return;
    }
    if (idx == 1) {
        qorvex::QXUmengHelper::event("Slots", "Rate");
        user()->firstClickInLobby(kLobbyItemTagRate);
        AppInfo* info = DataSource::sharedDataSource()->getAppInfo();
        // Opening the rating page counts as having rated, which also ends the prompts of
        // promptRateIfDue. It is saved before the game hands over to the page.
        if (!info->getDidRate()) {
            info->setDidRate(true);
            DataSource::saveDataSource();
        }
        qorvex::QXGameCommon::openRateUrl();
        return;
    }
    if (idx == 2) {
        qorvex::QXUmengHelper::event("Slots", "DailySpin");
        // The tap is an explicit wish for the wheel, so the block goes first. If the server time
        // is not loaded it stays lifted: once the time has arrived and the no-connection popup is
        // closed, alertDidDismiss can open the wheel if the bonus is due.
        m_bDailySlotsBlocked = false;
        if (serverTimeStatus() == kRequestServerTimeStatusLoaded) {
            showDailySlots();
        } else {
            DateUtil::sharedDateUtil()->requestServerTimeStamp();
            showAlert(NoConnectAlert::create());
        }
        return;
    }
    const int slotsType = cell->getSlotsType();
    char label[32];
    std::snprintf(label, sizeof label, "Slots_%d", slotsType);
    qorvex::QXUmengHelper::event("Slots", label);
    // Tags of the numbered machines run on from kLobbyItemTagSlots1, so machine 3 gives that tag
    // plus 2. Machine 1001 would land far outside the run and has a tag of its own.
    user()->firstClickInLobby(slotsType == kMachineAtIndex3 ? kLobbyItemTagSlots1001
                                                            : kLobbyItemTagSlots1 + slotsType - 1);
    if (user()->isSlotsLocked(slotsType)) {
        showAlert(UnlockSlotsAlert::createWithSlotsType(slotsType));
        return;
    }
    enterSlots(slotsType);
}

// Shuts off input before the scene change so that a second tap during it cannot start another
// game. Nothing here is switched back on, because this lobby is being replaced.
void LobbyLayer::enterSlots(int slotsType) {
    m_pTableView->setTouchEnabled(false);
    getBoardMenu()->setEnabled(false);
    unscheduleUpdate();
    setKeypadEnabled(false);
    // A wheel already scheduled by checkDailyBonus may still fire; the block stops it from being
    // pushed over the game.
    m_bDailySlotsBlocked = true;
    replaseScene(GameLayer::sceneWithSlotsType(slotsType));
    DataSource::saveDataSource();
}

void LobbyLayer::alertDidDismiss(AlertBase* alert) {
    // A clean-time popup closed without clearing the cool-down may offer the video bonus
    // instead; the daily bonus is then left for later.
    if (isCleanTimeLeftRunning(alert) && offerVideoBonus()) {
        return;
    }
    // This is also where a bonus held back by an open popup gets its turn.
    checkDailyBonus();
}

bool LobbyLayer::isCleanTimeLeftRunning(AlertBase* alert) const {
    // The clean-time popup closed with the cool-down still running.
    auto* offer = dynamic_cast<CleanTimeAlert*>(alert);
    return offer && !offer->isDidCleanTime();
}

// Offers the video popup at most once per local day, and only while the bonus is enabled, the
// daily count is not reached, the cool-down is over and a video is ready. Returns true when the
// popup was shown, which tells alertDidDismiss to skip the daily bonus.
bool LobbyLayer::offerVideoBonus() {
    GameUser* player = user();
    const long long now = DateUtil::sharedDateUtil()->getCurrentTimeStamp();
    if (!player->checkVideoAdsBonusEnable() ||
        player->getVideoAdsBonusCount() >= player->getVideoAdsDailyCount() ||
        player->getVideoAdsCDTime() - now >= 1 || !qorvex::QXAdController::isVideoAdAvailable()) {
        return false;
    }
    const long long shown = player->getShowVideoBonusTime();
    // Comparing midnights compares calendar days: 09:00 and 23:00 of one day match, 23:00 and
    // 01:00 of the next do not. A stored time of 0 or less skips the test.
    if (shown > 0 && localMidnight(shown) == localMidnight(now)) {
        return false;
    }
    // Made before the time is stored, so a popup that cannot be built does not use up the day's
    // offer.
    AlertBase* offer = createVideoBonusAlert(1);
    if (!offer) {
        return false;
    }
    player->setShowVideoBonusTime(now);
    DataSource::saveDataSource();
    showAlert(offer);
    return true;
}

void LobbyLayer::settringMenuItemAction(engine::Object* sender) {
    tapSound(sender);
    user()->firstClickInLobby(kLobbyItemTagSettings);
    showAlert(GameSceneLinks::current().createSettingsAlert());
}

void LobbyLayer::storeMenuItemAction(engine::Object* sender) {
    tapSound(sender);
    user()->firstClickInLobby(kLobbyItemTagBuyCoins);
    showAlert(GameSceneLinks::current().createStoreAlert(UnlockSlotsAlert::kStoreTabCoins, 0));
}

void LobbyLayer::gemsMenuItemAction(engine::Object* sender) {
    tapSound(sender);
    user()->firstClickInLobby(kLobbyItemTagBuyGems);
    showAlert(GameSceneLinks::current().createStoreAlert(UnlockSlotsAlert::kStoreTabGems, 4));
}

void LobbyLayer::missionMenuItemAction(engine::Object* sender) {
    tapSound(sender);
    user()->firstClickInLobby(kLobbyItemTagMission);
    showAlert(createMissionsAlert());
}

void LobbyLayer::videoBonusMenuItemAction(engine::Object* sender) {
    tapSound(sender);
    user()->firstClickInLobby(kLobbyItemTagVideoAds);
    showAlert(createVideoBonusAlert(0));
}

void LobbyLayer::firstPurchaseMenuItemAction(engine::Object* sender) {
    tapSound(sender);
    user()->firstClickInLobby(kLobbyItemTagFirstPurchase);
    showAlert(GameSceneLinks::current().createFirstPurchaseAlert(3));
}

void LobbyLayer::payTableMenuItemAction(engine::Object* sender) {
    tapSound(sender);
    user()->firstClickInLobby(kLobbyItemTagMiniSlotsPayTable);
    showAlert(createMiniSlotsPayTableAlert());
}

void LobbyLayer::cleanTimeMenuItemAction(engine::Object* sender) {
    tapSound(sender);
    showAlert(createCleanTimeAlert());
}

void LobbyLayer::spinMenuItemAction(engine::Object* sender) {
    tapSound(sender);
    user()->firstClickInLobby(kLobbyItemTagMiniSlotsSpin);
    // The free spin is judged by server time, so without it the tap ends here and no spin starts.
    if (serverTimeStatus() != kRequestServerTimeStatusLoaded) {
        return;
    }
    DateUtil* date = DateUtil::sharedDateUtil();
    // Device clock plus the measured delay, cut to whole seconds: 1000 with a delay of 30.7 gives
    // 1030. A free spin time of 1100 is then still ahead and leads to the clean-time popup.
    const long long server =
        static_cast<long long>(static_cast<double>(date->getCurrentTimeStamp()) + date->gettimeDelay());
    if (user()->getMiniSlotsFreeSpinTime() > server) {
        showAlert(createCleanTimeAlert());
        return;
    }
    // The board menu and the carousel wait for the reels' end.
    if (m_pMiniSlots) {
        m_pMiniSlots->spin();
        getBoardMenu()->setEnabled(false);
        m_pTableView->setTouchEnabled(false);
    }
}

void LobbyLayer::rankingsMenuItemAction(engine::Object* sender) {
    tapSound(sender);
    user()->firstClickInLobby(kLobbyItemTagRankings);
    qorvex::QXGameCommon::showAlert(text(qorvex::UIText::kLeaderboardComingSoonTitle).c_str(),
                                    text(qorvex::UIText::kLeaderboardComingSoonMessage).c_str(),
                                    text(qorvex::DefaultText::kOK).c_str());
}

void LobbyLayer::giftMenuItemAction(engine::Object* sender) {
    tapSound(sender);
    user()->firstClickInLobby(kLobbyItemTagFreeGift);
    qorvex::QXGameCommon::showMoreGamesPage();
}

// Ends a spin: shows the prize, sends the coins flying and unlocks the lobby. An object that is
// not an Integer, or null, skips just the prize number.
void LobbyLayer::miniSlotsDidFinished(engine::Object* reward) {
    const float W = getWinSize().width;
    if (auto* prize = dynamic_cast<engine::Integer*>(reward)) {
        QXLabelSpriteFrame* label = QXLabelSpriteFrame::create(std::to_string(prize->getValue()).c_str(),
                                                               "LobbyLayer/MiniSlots/RewardNumber/", nullptr);
        if (label) {
            label->setAnchorPoint(engine::Point(0.5f, 0.5f));
            label->setPosition(W / 2, 105);
            label->setScale(0);
            addChild(label, 1000, kRewardLabelTag);
            // The number grows from nothing in 0.5 seconds, then rises 30 points while fading for
            // 1.5, and removes itself after 2 seconds in total.
            label->runAction(engine::Sequence::create(
                {engine::EaseSineOut::create(engine::ScaleTo::create(0.5f, 1)),
                 engine::Spawn::create(
                     {engine::FadeOut::create(1.5f),
                      engine::EaseSineIn::create(engine::MoveBy::create(1.5f, engine::Point(0, 30)))}),
                 engine::RemoveSelf::create()}));
        }
    }
    runCoinsAction();
    // Undoes the locks of spinMenuItemAction. It stands outside the prize branches so that a
    // missing reward or label cannot leave the lobby frozen.
    getBoardMenu()->setEnabled(true);
    m_pTableView->setTouchEnabled(true);
}

// Starts the coins 0.08 seconds apart, so the fourth leaves after 0.24. The delays run as actions
// on the layer itself, which ties the captured this to the layer's own life.
void LobbyLayer::runCoinsAction() {
    playEffect(kSoundEffectCoinsFly, false);
    for (int i = 0; i < kFlyingCoinCount; ++i) {
        runAction(engine::Sequence::create({engine::DelayTime::create(0.08f * static_cast<float>(i)),
                                            engine::CallFunc::create([this] { createCoinSpriteAction(); })}));
    }
}

void LobbyLayer::createCoinSpriteAction() {
    const float W = getWinSize().width;
    engine::Sprite* coin = LobbyArt::frameSprite("Common/icon_coin.png");
    coin->setAnchorPoint(engine::Point(0.5f, 0.5f));
    coin->setPosition(392.5f, 40);
    addChild(coin, 11, kCoinSpriteTag);
    // The path starts above the mini slots and ends at the coin counter, whose left edge is at W /
    // 2 + 81.25. Start and control points are fixed, while the end follows the window width:
    // 493.75 for W = 800.
    engine::BezierConfig path;
    path.controlPoint1 = engine::Point(281.25f, 218.75f);
    path.controlPoint2 = engine::Point(368.75f, 381.25f);
    path.endPosition = engine::Point(W / 2 + 93.75f, 453.75f);
    // 0.6 seconds of flight and 0.3 of fading, after which the coin is removed with its sound, 0.9
    // seconds from its start.
    coin->runAction(engine::Sequence::create(
        {engine::BezierTo::create(0.6f, path), engine::FadeOut::create(0.3f),
         engine::CallFuncN::create([this](engine::Node* node) { removeCoinSprite(node); })}));
}

void LobbyLayer::removeCoinSprite(engine::Node* node) {
    playEffect(kSoundEffectCoins, false);
    if (node) {
        node->removeFromParentAndCleanup(true);
    }
}

void LobbyLayer::update(float dt) {
    // The first-purchase button hides once its offer timed out or the first purchase was made.
    if (m_pFirstPurchaseMenuItem && m_pFirstPurchaseMenuItem->isVisible()) {
        m_pFirstPurchaseMenuItem->update(dt);
        // Read after the refresh, so an offer that runs out is hidden in the same frame.
        if (m_pFirstPurchaseMenuItem->isTimeOut() || user()->isDidFirstPurchase()) {
            m_pFirstPurchaseMenuItem->setVisible(false);
        }
    }
}

void LobbyLayer::keyBackClicked() {
    // A featured-game popup on top is only dismissed.
    if (auto* featured = dynamic_cast<qorvex::QXAdAlertBase*>(getChildByTag(AlertBase::kTag))) {
        featured->dismiss();
        return;
    }
    // The keypad goes off first so that a repeated back press does not run the exit twice. Both
    // saves come before gameExit, after which there may be no further chance to write.
    setKeypadEnabled(false);
    DataSource::saveDataSource();
    qorvex::QXAdKitHelper::saveAdKitData();
    qorvex::QXGameCommon::gameExit();
}
