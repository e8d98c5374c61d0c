/*
 * Runs one slot machine scene: it builds the board, then drives each spin through the states idle,
 * spinning and result. A tap reaches spinMenuItemAction, which starts or stops; the last reel to
 * stop moves the scene to result, where the win is credited and then shown. The celebration, win
 * counter, banners and alerts report back through delegate calls, which ask the result layer for
 * its next result and return the scene to idle. Auto spin waits for flags set by those calls, and
 * a pending flag gets an interrupted spin credited.
 */
#include "game/GameLayer.h"

#include "game/BonusResultNode.h"
#include "game/CoinsNode.h"
#include "game/DoubleUpMenuItem.h"
#include "game/EffectLayer.h"
#include "game/ExpParticleNode.h"
#include "game/GameBottomHubLayer.h"
#include "game/GameSceneLinks.h"
#include "game/GameTopHubLayer.h"
#include "game/LevelUpAlert.h"
#include "game/PayTableAlert.h"
#include "game/ReelSprite.h"
#include "game/ResultLayer.h"
#include "game/ScatterResultNode.h"
#include "game/SpecialEffectNode.h"
#include "game/SpinButton.h"
#include "game/WinNode.h"

#include "ui/AlertBase.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/ParticleUtil.h"
#include "ui/QXLabelSpriteFrame.h"

#include "model/AchievementController.h"
#include "model/DataSource.h"
#include "model/GameStatistics.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"

#include "config/GameConfig.h"
#include "config/PayLineUICfg.h"

#include "slots/Slots.h"
#include "slots/SlotsDefine.h"
#include "slots/SpinResult.h"

#include "platform/GameSound.h"
#include "platform/QXAdController.h"
#include "platform/QXGameCommon.h"
#include "platform/QXUmengHelper.h"

#include "kit/AppLifecycle.h"
#include "kit/LocalizedNames.h"
#include "kit/LogUtil.h"
#include "kit/QXLocalizedString.h"
#include "kit/QXResNumber.h"
#include "kit/QXResPoint.h"
#include "kit/QXResolutionHelper.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SwipeGestureRecognizer.h"
#include "engine/runtime/TransitionFade.h"

#include <cstdio>
#include <string>

namespace {

// z orders of the scene's parts.
const int kZBackground = -10;
const int kZPayLine = 0;
const int kZReel = 1;
const int kZDecoration = 2;
const int kZResultLayer = 4;
const int kZBottomHub = 11;
const int kZTopHub = 20;
const int kZWinNode = 21;
// The shadow lies above both hubs, so it dims them, and below the celebration and the scene menu,
// which keeps double up bright and within reach.
const int kZShadow = 21;
const int kZExpParticle = 22;
const int kZEffectParticle = 22;
const int kZEffect = 23;
const int kZSceneMenu = 24;

const int kSuspenseParticleType = kParticleTypeParticle2;

GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

std::string format(const char* pattern, int value) {
    // The text is cut at 63 characters, so patterns must stay short. The longest picture path
    // here, the pay line button of machine 1001, has about 44.
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string localized(const char* key) {
    engine::String* name = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key);
    // Without a localized name the key itself is used, so the plain sheet is loaded instead of
    // none.
    return name ? name->getCString() : key;
}

std::string localizedFont(const char* key) {
    engine::String* name = getLocalizedFontName(key);
    return name ? name->getCString() : key;
}

// "Level_1-9" ... "Level_50--".
const char* levelBucket(int level) {
    // Each limit belongs to the next range: level 9 gives "Level_1-9", level 10 "Level_10-19", and
    // 50 and above share the last name.
    if (level < 10) {
        return "Level_1-9";
    }
    if (level < 20) {
        return "Level_10-19";
    }
    if (level < 30) {
        return "Level_20-29";
    }
    if (level < 40) {
        return "Level_30-39";
    }
    if (level < 50) {
        return "Level_40-49";
    }
    return "Level_50--";
}

void setText(engine::Dictionary* attributes, const char* key, const std::string& text) {
    attributes->setObject(engine::String::create(text), key);
}

engine::Point reelPosition(int reelType) {
    GameConfig* config = GameConfig::sharedGameConfig();
    switch (reelType) {
    case kReelTypeA:
        return config->getReelSpritePosition_A();
    case kReelTypeB:
        return config->getReelSpritePosition_B();
    case kReelTypeC:
        return config->getReelSpritePosition_C();
    case kReelTypeD:
        return config->getReelSpritePosition_D();
    default:
        // Any type other than A to D gets the place of reel E, so callers must pass a valid reel
        // type.
        return config->getReelSpritePosition_E();
    }
}

} // namespace

// ---- creation ----

engine::Scene* GameLayer::sceneWithSlotsType(int slotsType) {
    engine::Scene* scene = engine::Scene::create();
    // When the layer cannot be made, the caller still gets a scene, but an empty one.
    if (GameLayer* layer = createWithSlotsType(slotsType)) {
        scene->addChild(layer);
    }
    return scene;
}

GameLayer* GameLayer::createWithSlotsType(int slotsType) {
    GameLayer* layer = new GameLayer();
    return engine::autoreleasedIf(layer, layer->initWithSlotsType(slotsType));
}

GameLayer::~GameLayer() = default;

bool GameLayer::initWithSlotsType(int slotsType) {
    if (!LayerBoard::init()) {
        return false;
    }
    setName("GameLayer");
    // The machine number comes first because load builds file names from it, and load comes before
    // createView because sprites are made there by frame name.
    m_nSlotsType = slotsType;
    load();
    return createView();
}

void GameLayer::load() {
    loadTextureForKey("Common/Common");
    loadTextureForKey(localized("Common/Common"));
    loadTextureForKey(format("Slots/Slots_%d/Symbol", m_nSlotsType));
    // Only machine 1001 has this extra sheet; unloadSymbolResources makes the same distinction,
    // and the two must stay in step.
    if (m_nSlotsType == kSlotsType1001) {
        loadTextureForKey(format("Slots/Slots_%d/ExtraImage", m_nSlotsType));
    }
    loadTextureForKey("GameLayer/GameLayer");
    loadTextureForKey(localized("GameLayer/GameLayer"));
    loadTextureForKey("GameLayer/EffectWin");
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::shared();
    armatures.addArmatureFileInfo("Effect/WinEffect/WinEffect.ExportJson");
    armatures.addArmatureFileInfo("Effect/Bonus_Game/Bonus_Game.ExportJson");
    armatures.addArmatureFileInfo("Effect/Free_Spin/Free_Spin.ExportJson");
}

void GameLayer::unload() {
    // Also drops the hub textures, which load does not name because they come in with sprites made
    // from files. The Common and EffectWin sheets and the armature data are not released here.
    unloadTextureForKey("GameLayer/GameLayer");
    unloadTextureForKey(localized("GameLayer/GameLayer"));
    unloadTextureForKey("GameLayer/topHub");
    unloadTextureForKey("GameLayer/bottomHub");
    unloadFontTextureForKey(localizedFont("Font/AutoSpinUnlockTip"));
    unloadFontTextureForKey(localizedFont("Font/AutoSpinButtonTitle"));
    unloadFontTextureForKey(localizedFont("Font/GameLayerTipInfo"));
    unloadSymbolResources();
}

void GameLayer::unloadSymbolResources() {
    unloadTextureForKey(format("Slots/Slots_%d/Symbol", m_nSlotsType));
    // The background is brought in by buildBackground and not by load, but it belongs to the
    // machine and goes with its symbols.
    unloadTextureForKey(format("Slots/Slots_%d/GameLayerBg", m_nSlotsType));
    if (m_nSlotsType == kSlotsType1001) {
        unloadTextureForKey(format("Slots/Slots_%d/ExtraImage", m_nSlotsType));
    }
}

bool GameLayer::createView() {
    // A second call leaves the finished scene as it is and does not build the parts twice.
    if (getLayerCreated()) {
        return true;
    }
    if (!LayerBoard::createView()) {
        return false;
    }
    GameUser* user = player();
    // The model is reset before anything is built, because the hubs read the machine, bet and win
    // from it as they are created. Auto spin never carries over from another visit.
    user->setUseBoostersType(0);
    user->setCurrentSlotsType(m_nSlotsType, false);
    user->setLastSlotsType(m_nSlotsType);
    user->autoSpin(false);
    user->setWinCount(0);
    // Must come before buildHubs, so the total bet label starts with the lowered bet.
    reduceEntryBet();

    buildBackground();

    engine::Menu* menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Point(0.0f, 0.0f));
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, kZSceneMenu);
    // Kept because the double up item is added to this menu further down; its z order puts it
    // above the celebration.
    m_pSceneMenu = menu;

    engine::SwipeGestureRecognizer* swipe = engine::SwipeGestureRecognizer::create();
    swipe->setAnchorPoint(engine::Point(0.0f, 0.0f));
    swipe->setPosition(0.0f, 0.0f);
    // A downward swipe does the same as a tap on the spin button.
    swipe->setDirection(engine::SwipeGestureRecognizer::kDown);
    swipe->setTarget(this, static_cast<engine::ObjectSelector>(&GameLayer::swipeGestureAction));
    swipe->setTouchMode(engine::TouchMode::OneByOne);
    swipe->setTouchPriority(0);
    swipe->setTouchEnabled(true);
    addChild(swipe, 0);
    m_pSwipeRecognizer = swipe;

    buildHubs();

    const engine::Size win = engine::Director::shared().getWinSize();
    ExpParticleNode* comet = new ExpParticleNode();
    // Takes over the reference made by new. When init fails the node is released at the end of the
    // scope; otherwise addChild has given it an owner.
    engine::Ref<ExpParticleNode> cometRef = engine::Ref<ExpParticleNode>::adopt(comet);
    if (comet->init()) {
        comet->setAnchorPoint(engine::Point(0.0f, 0.0f));
        comet->setPosition(0.0f, 0.0f);
        addChild(comet, kZExpParticle);
        m_pExpParticleNode = comet;
    }

    if (WinNode* winNode = WinNode::create()) {
        // Holds one place for each listed resolution; getPoint gives the one for the current
        // screen.
        qorvex::QXResPoint* at = qorvex::QXResPoint::create();
        at->setPoint(engine::Point(win.width / 2.0f, 433.0f), qorvex::kQXFitResolution_768x1024);
        at->setPoint(engine::Point(win.width / 2.0f, 190.0f), qorvex::kQXFitResolution_320x480);
        at->setPoint(
            engine::Point(win.width / 2.0f *
                              qorvex::QXResolutionHelper::getFitContentScale(qorvex::kQXResolution_768x1280),
                          433.0f),
            qorvex::kQXResolution_768x1280);
        winNode->setAnchorPoint(engine::Point(0.5f, 0.5f));
        winNode->setPosition(at->getPoint());
        winNode->setDelegate(this);
        // Stays hidden until showSpinResult has a win to count.
        winNode->setVisible(false);
        addChild(winNode, kZWinNode);
        m_pWinNode = winNode;
    }

    if (DoubleUpMenuItem* doubleUp = DoubleUpMenuItem::create()) {
        qorvex::QXResPoint* at = qorvex::QXResPoint::create();
        at->setPoint(engine::Point(906.0f, 171.0f), qorvex::kQXFitResolution_768x1024);
        at->setPoint(engine::Point(420.0f, 83.0f), qorvex::kQXFitResolution_320x480);
        at->setPoint(engine::Point(480.0f, 83.0f), qorvex::kQXFitResolution_320x568);
        at->setPoint(engine::Point(1134.0f, 174.0f), qorvex::kQXResolution_768x1280);
        at->setPoint(engine::Point(1178.0f, 174.0f), qorvex::kQXResolution_768x1366);
        doubleUp->setAnchorPoint(engine::Point(0.5f, 0.5f));
        doubleUp->setPosition(at->getPoint());
        doubleUp->setTarget(this, static_cast<engine::MenuSelector>(&GameLayer::doubleUpMenuItemAction));
        // Shown by showDoubleUp after a win, hidden again when the next spin starts or the offer
        // is taken. doubleUpMenuItemAction ignores it while hidden.
        doubleUp->setVisible(false);
        menu->addChild(doubleUp);
        m_pDoubleUpMenuItem = doubleUp;
    }

    createReelSprite();
    // Machines 5 and 1001 show just the number of lines at the sides; the others get a numbered
    // marker at both ends of the lines.
    if (m_nSlotsType == kSlotsType5 || m_nSlotsType == kSlotsType1001) {
        createLineCountDisplay();
    } else {
        createPayLineMenuItem();
    }

    ResultLayer* result = new ResultLayer();
    engine::Ref<ResultLayer> resultRef = engine::Ref<ResultLayer>::adopt(result);
    if (result->init()) {
        result->setAnchorPoint(engine::Point(0.0f, 0.0f));
        result->setPosition(0.0f, 0.0f);
        result->setDelegate(this);
        // The result layer is handed the reels themselves, so createReelSprite has to run before
        // this. A reel that could not be made is passed as null.
        result->setReelSprite_A(m_pReels[0]);
        result->setReelSprite_B(m_pReels[1]);
        result->setReelSprite_C(m_pReels[2]);
        result->setReelSprite_D(m_pReels[3]);
        result->setReelSprite_E(m_pReels[4]);
        addChild(result, kZResultLayer);
        m_pResultLayer = result;
    }
    return true;
}

// Machines 1 to 3 lower a bet above a tenth of the balance on entry, step by step, down to
// the lowest step at most: a step below the lowest would wrap to the highest bet.
void GameLayer::reduceEntryBet() {
    GameUser* user = player();
    if (user->isAutoOrFreeSpin() || m_nSlotsType > kSlotsType3) {
        return;
    }
    const long long coins = user->getCoinsCount();
    // With 1005 coins the limit is 1005 / 10 = 100 in whole numbers, so a total bet of 250 is
    // lowered until it is 100 or less, or the lowest step is reached. The counter ends the loop in
    // case the bet does not fall.
    for (int i = 0; i < 51 && user->getTotalBetCount() > coins / 10 && user->getBetIndex() > 0; ++i) {
        user->reduceBet();
    }
}

void GameLayer::buildBackground() {
    const engine::Size win = engine::Director::shared().getWinSize();
    const engine::Point centre(win.width / 2.0f, win.height / 2.0f);
    const float scale = qorvex::QXResolutionHelper::getBackgroundContentScale();
    const std::string file = format("Slots/Slots_%d/GameLayerBg.pvr.ccz", m_nSlotsType);
    // Machine 5 has one whole picture; the other machines build theirs from two halves.
    if (m_nSlotsType == kSlotsType5) {
        if (engine::Sprite* bg = engine::Sprite::create(file)) {
            bg->setAnchorPoint(engine::Point(0.5f, 0.5f));
            bg->setPosition(centre);
            bg->setScale(scale);
            addChild(bg, kZBackground);
        }
    } else {
        // The file holds the left half; the right half is its mirror.
        engine::Sprite* left = engine::Sprite::create(file);
        engine::Sprite* right = engine::Sprite::create(file);
        if (left && right) {
            // Each half is anchored at its inner edge, so both meet at the centre of the screen
            // whatever their scale.
            left->setAnchorPoint(engine::Point(1.0f, 0.5f));
            left->setPosition(centre);
            left->setScale(scale);
            addChild(left, kZBackground);
            right->setAnchorPoint(engine::Point(0.0f, 0.5f));
            right->setPosition(centre);
            right->setScale(scale);
            right->setFlipX(true);
            addChild(right, kZBackground);
        }
    }
    if (m_nSlotsType == kSlotsType1001) {
        if (engine::Sprite* decoration =
                engine::Sprite::createWithSpriteFrameName("ExtraImage/decorate_1.png")) {
            qorvex::QXResPoint* at = qorvex::QXResPoint::create();
            at->setPoint(engine::Point(win.width / 2.0f, 690.0f), qorvex::kQXFitResolution_768x1024);
            at->setPoint(engine::Point(win.width / 2.0f, 295.0f), qorvex::kQXFitResolution_320x480);
            at->setPoint(engine::Point(win.width / 2.0f *
                                           qorvex::QXResolutionHelper::getFitContentScale(
                                               qorvex::kQXResolution_768x1280),
                                       695.0f),
                         qorvex::kQXResolution_768x1280);
            // Anchored at its top edge, so the picture hangs down from the given height.
            decoration->setAnchorPoint(engine::Point(0.5f, 1.0f));
            decoration->setPosition(at->getPoint());
            addChild(decoration, kZDecoration);
        }
    }
}

void GameLayer::buildHubs() {
    if (GameTopHubLayer* top = GameTopHubLayer::create()) {
        top->setPosition(0.0f, 0.0f);
        addChild(top, kZTopHub);
        m_pTopHub = top;
        auto wire = [this](engine::MenuItem* item, void (GameLayer::*action)(engine::Object*)) {
            // A hub may return null for a button it does not have; such an item is skipped.
            if (item) {
                item->setTarget(this, static_cast<engine::MenuSelector>(action));
            }
        };
        wire(top->getBackMenuItem(), &GameLayer::backMenuItemAction);
        wire(top->getStoreMenuItem(), &GameLayer::storeMenuItemAction);
        wire(top->getBoostMenuItem(), &GameLayer::boostMenuItemAction);
        wire(top->getSettingsMenuItem(), &GameLayer::settingsMenuItemAction);
        wire(top->getMenuItemVE(), &GameLayer::onVECallback);
        wire(top->getMenuItemTestCfg(), &GameLayer::onTestCfgCallback);
    }
    if (GameBottomHubLayer* bottom = GameBottomHubLayer::create()) {
        bottom->setPosition(0.0f, 0.0f);
        addChild(bottom, kZBottomHub);
        m_pBottomHub = bottom;
        auto wire = [this](engine::MenuItem* item, void (GameLayer::*action)(engine::Object*)) {
            if (item) {
                item->setTarget(this, static_cast<engine::MenuSelector>(action));
            }
        };
        wire(bottom->getAddBetMenuItem(), &GameLayer::addBetMenuItemAction);
        wire(bottom->getReduceBetMenuItem(), &GameLayer::reduceBetMenuItemAction);
        wire(bottom->getPayTableMenuItem(), &GameLayer::payTableMenuItemAction);
        wire(bottom->getMaxBetMenuItem(), &GameLayer::maxBetMenuItemAction);
        if (SpinButton* spin = bottom->getSpinMenuItem()) {
            // A tap and a long press have separate callbacks: the first starts or stops, the
            // second switches auto spin on first.
            spin->setSpinButtonCallback(this,
                                        static_cast<engine::MenuSelector>(&GameLayer::spinMenuItemAction));
            spin->setLongTouchCallback(this,
                                       static_cast<engine::MenuSelector>(&GameLayer::longTouchCallback));
        }
        // createView has just switched auto spin off, so this catches free spins left from before:
        // their bet must not change.
        if (player()->isAutoOrFreeSpin()) {
            for (engine::MenuItem* item : {static_cast<engine::MenuItem*>(bottom->getAddBetMenuItem()),
                                           static_cast<engine::MenuItem*>(bottom->getReduceBetMenuItem()),
                                           static_cast<engine::MenuItem*>(bottom->getMaxBetMenuItem())}) {
                if (item) {
                    item->setEnabled(false);
                }
            }
        }
    }
}

void GameLayer::createReelSprite() {
    for (int type = kReelTypeA; type <= kReelTypeE; ++type) {
        // Relies on the reel types running from 1 to 5, with type - 1 as the index. A reel that
        // fails leaves a null entry, which the loops over m_pReels have to skip.
        ReelSprite* reel = ReelSprite::createWithReelType(type);
        if (!reel) {
            continue;
        }
        reel->setAnchorPoint(engine::Point(0.5f, 0.0f));
        reel->setPosition(reelPosition(type));
        reel->setDelegate(this);
        addChild(reel, kZReel);
        m_pReels[type - 1] = reel;
    }
}

void GameLayer::createPayLineMenuItem() {
    GameConfig* config = GameConfig::sharedGameConfig();
    const int lines = player()->getMaxLineCount();
    engine::Array* list = config->getPayLineUICfg(lines);
    if (!list) {
        return;
    }
    for (std::size_t i = 0; i < list->count(); ++i) {
        // A null entry ends the list, while an entry of another class is just passed over.
        engine::Object* element = list->objectAtIndex(i);
        if (!element) {
            break;
        }
        const PayLineUICfg* cfg = dynamic_cast<const PayLineUICfg*>(element);
        if (!cfg) {
            continue;
        }
        const int left = cfg->getPayLineType_left();
        const int right = cfg->getPayLineType_right();
        if (engine::Node* sprite = getPayLineSprite(left)) {
            sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
            // The flag picks the column: true for the marker left of the reels, false for the one
            // on the right.
            sprite->setPosition(config->getPayLineMenuItemPotion(lines, left, true));
            addChild(sprite, kZPayLine);
        }
        if (engine::Node* sprite = getPayLineSprite(right)) {
            sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
            sprite->setPosition(config->getPayLineMenuItemPotion(lines, right, false));
            addChild(sprite, kZPayLine);
        }
    }
}

engine::Node* GameLayer::getPayLineSprite(int payLineType) {
    // Null means that the picture already carries its number. Machines 4, 5 and 1001 set a prefix,
    // and their number is drawn as a label on top.
    const char* numberPrefix = nullptr;
    std::string frame;
    std::string atlas;
    qorvex::QXResPoint* offset = qorvex::QXResPoint::create();
    switch (m_nSlotsType) {
    case kSlotsType4:
    case kSlotsType5:
        frame = "Symbol/payMenuItemBg.png";
        numberPrefix = "Symbol/PayNumber/";
        atlas = format("Slots/Slots_%d/Symbol.pvr.ccz", m_nSlotsType);
        offset->setPoint(engine::Point(-5.0f, 0.0f), qorvex::kQXFitResolution_768x1024);
        offset->setPoint(engine::Point(-5.0f, 0.0f), qorvex::kQXFitResolution_320x480);
        offset->setPoint(engine::Point(-6.0f, 0.0f), qorvex::kQXFitResolution_480x800);
        break;
    case kSlotsType1001:
        frame = format("Symbol/PayLineMenuItem/button_payLine_%d.png", payLineType);
        numberPrefix = "Symbol/PayLineNumber/";
        atlas = "Slots/Slots_1001/Symbol.pvr.ccz";
        offset->setPoint(engine::Point(-5.0f, 0.0f), qorvex::kQXFitResolution_768x1024);
        offset->setPoint(engine::Point(-4.0f, 0.0f), qorvex::kQXFitResolution_320x480);
        offset->setPoint(engine::Point(-6.0f, 0.0f), qorvex::kQXFitResolution_480x800);
        break;
    default:
        frame = format("GameLayer/button_payLine_%d.png", payLineType);
        break;
    }
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    // A missing frame gives null; createPayLineMenuItem then leaves out that one marker.
    if (!picture) {
        return nullptr;
    }
    if (numberPrefix) {
        const std::string text = format("%d", payLineType);
        if (QXLabelSpriteFrame* label =
                QXLabelSpriteFrame::create(text.c_str(), numberPrefix, atlas.c_str())) {
            label->setAnchorPoint(engine::Point(0.5f, 0.5f));
            const engine::Size& size = picture->getContentSize();
            label->setPosition(size.width / 2.0f, size.height / 2.0f);
            label->setCharacterOffset(offset->getPoint());
            picture->addChild(label);
        }
    }
    return picture;
}

void GameLayer::createLineCountDisplay() {
    const engine::Size win = engine::Director::shared().getWinSize();
    const std::string count = format("%d", player()->getMaxLineCount());
    const std::string atlas = format("Slots/Slots_%d/Symbol.pvr.ccz", m_nSlotsType);
    if (m_nSlotsType == kSlotsType5) {
        qorvex::QXResPoint* at = qorvex::QXResPoint::create();
        at->setPoint(engine::Point(157.0f, 818.0f), qorvex::kQXResolution_1536x2048);
        at->setPoint(engine::Point(75.0f, 380.0f), qorvex::kQXResolution_640x960);
        at->setPoint(engine::Point(75.0f, 400.0f), qorvex::kQXResolution_640x1136);
        at->setPoint(engine::Point(81.0f, 410.0f), qorvex::kQXResolution_768x1280);
        at->setPoint(engine::Point(81.0f, 420.0f), qorvex::kQXResolution_768x1366);
        qorvex::QXResPoint* offset = qorvex::QXResPoint::create();
        offset->setPoint(engine::Point(-8.0f, 0.0f), qorvex::kQXResolution_1536x2048);
        offset->setPoint(engine::Point(-4.0f, 0.0f), qorvex::kQXResolution_640x960);
        offset->setPoint(engine::Point(-4.0f, 0.0f), qorvex::kQXResolution_768x1280);
        const engine::Point left = at->getPoint();
        // Only the left place is listed and the right one is its mirror: on a screen 1280 wide, x
        // 81 gives 1199.
        for (const engine::Point& p : {left, engine::Point(win.width - left.x, left.y)}) {
            QXLabelSpriteFrame* label =
                QXLabelSpriteFrame::create(count.c_str(), "Symbol/LineCountNumber/", atlas.c_str());
            if (!label) {
                continue;
            }
            label->setAnchorPoint(engine::Point(0.5f, 0.5f));
            label->setCharacterOffset(offset->getPoint());
            label->setPosition(p);
            addChild(label, kZPayLine);
        }
        return;
    }
    // Machine 1001: a plate on each side of the reels with "lines" and the count.
    const float sideX =
        (reelPosition(kReelTypeA).x - GameConfig::sharedGameConfig()->getSymbolSpriteWidth() / 2.0f) / 2.0f;
    // Reels are anchored at their bottom edge, so this is one and a half symbols up: a reel at y
    // 100 with symbols 120 high gives 280.
    const float y =
        reelPosition(kReelTypeA).y + GameConfig::sharedGameConfig()->getSymbolSpriteHeight() * 1.5f;
    engine::String* linesFrame = qorvex::QXLocalizedString::sharedInstance()->getLocalizedFile(
        "Symbol/lines", qorvex::kLocalizedFileTypePng);
    // sideX is the middle of the gap between the screen's edge and reel A. With the reel's centre
    // at 300 and symbols 200 wide it is (300 - 100) / 2 = 100, and the second plate mirrors it.
    for (const engine::Point& p : {engine::Point(sideX, y), engine::Point(win.width - sideX, y)}) {
        engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("Symbol/LineCountBg.png");
        if (!plate) {
            continue;
        }
        plate->setAnchorPoint(engine::Point(0.5f, 0.5f));
        plate->setPosition(p);
        addChild(plate, kZBottomHub);
        const engine::Size& size = plate->getContentSize();
        // Without a localized caption the plate still shows the count.
        if (linesFrame) {
            if (engine::Sprite* caption =
                    engine::Sprite::createWithSpriteFrameName(linesFrame->getCString())) {
                caption->setAnchorPoint(engine::Point(0.5f, 0.5f));
                caption->setPosition(size.width / 2.0f, size.height * 0.7f);
                plate->addChild(caption);
            }
        }
        if (QXLabelSpriteFrame* label =
                QXLabelSpriteFrame::create(count.c_str(), "Symbol/LineCountNumber/", atlas.c_str())) {
            label->setAnchorPoint(engine::Point(0.5f, 0.5f));
            label->setPosition(size.width / 2.0f, size.height * 0.35f);
            plate->addChild(label);
        }
    }
}

// ---- entering and leaving ----

void GameLayer::onEnter() {
    LayerBoard::onEnter();
    // Also runs on the way back from the double up scene, so the labels pick up what the model
    // holds by then.
    if (m_pBottomHub) {
        m_pBottomHub->updateWinLabel(true);
    }
    if (m_pTopHub) {
        m_pTopHub->updateMoneyLabel();
    }
    engine::NotificationCenter::shared().addObserver(
        this, static_cast<engine::ObjectSelector>(&GameLayer::notificationDidEnterBackground),
        kNotificationDidEnterBackground, nullptr);
}

void GameLayer::onEnterTransitionDidFinish() {
    LayerBoard::onEnterTransitionDidFinish();
    // The back key works only once the transition is over; backMenuItemAction and
    // doubleUpMenuItemAction switch it off again before leaving.
    setKeypadEnabled(true);
    qorvex::QXAdController::prepareInterstitialAd();
    player()->updateFTUE_Step(2);
    fadeToBackground(m_nSlotsType == kSlotsType1001 ? kSoundBackgroundHoliday : kSoundBackgroundLobby, 0.4f);
    // The flag marks a return from double up. It has to be cleared before scheduleAutoSpin, which
    // refuses to schedule while it is set.
    if (m_bInDoubleUp) {
        m_bInDoubleUp = false;
        scheduleAutoSpin();
    }
}

void GameLayer::onExit() {
    engine::NotificationCenter::shared().removeAllObservers(this);
    // Replaced mid-spin (the level-up alert's Play, or any other way out): the staked spin
    // is not lost.
    creditPendingSpin();
    stopSuspenseSound();
    LayerBoard::onExit();
}

void GameLayer::keyBackClicked() {
    // The back key is ignored while a spin runs or its result is being presented. The null sender
    // leaves out the tap sound.
    if (m_nStatus == kGameLayerStatusIdle) {
        backMenuItemAction(nullptr);
    }
}

void GameLayer::backMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    setKeypadEnabled(false);
    GameUser* user = player();
    user->autoSpin(false);
    qorvex::QXGameCommon::appliationIdelTimer(false);
    // The credit has to come before the save, or the saved data would miss the win of a spin still
    // in flight.
    creditPendingSpin();
    DataSource::saveDataSource();
    if (getBoardMenu()) {
        // The menu and the swipe are switched off so that no further input starts anything during
        // the change of scene.
        getBoardMenu()->setTouchEnabled(false);
    }
    if (m_pSwipeRecognizer) {
        m_pSwipeRecognizer->setTouchEnabled(false);
    }
    m_bAutoOrFree = false;
    // A waiting auto spin would otherwise start a new spin in the scene that is being left.
    unscheduleAutoSpin();

    const bool shown = qorvex::QXAdController::showInterstitialAd();
    unload();
    engine::Scene* lobby = GameSceneLinks::current().createLobbyScene(2, shown);
    if (!lobby) {
        // Nowhere to go: the scene stays as it is.
        load();
        // Undoes the steps above one by one. Auto spin stays off, and the hubs are refreshed so
        // that their buttons match the present status.
        if (getBoardMenu()) {
            getBoardMenu()->setTouchEnabled(true);
        }
        if (m_pSwipeRecognizer) {
            m_pSwipeRecognizer->setTouchEnabled(true);
        }
        setKeypadEnabled(true);
        if (m_pTopHub) {
            m_pTopHub->updateWithStatus(m_nStatus, m_bAutoOrFree);
        }
        if (m_pBottomHub) {
            m_pBottomHub->updateWithStatus(m_nStatus, m_bAutoOrFree);
        }
        return;
    }
    replaseScene(lobby);
}

void GameLayer::notificationDidEnterBackground(engine::Object* object) {
    (void)object;
    // The suspense sound loops, so it has to be stopped by hand.
    stopSuspenseSound();
    // A spin in flight is credited and saved now: the app may not come back.
    creditPendingSpin();
}

void GameLayer::creditPendingSpin() {
    if (!m_bSpinPending) {
        return;
    }
    // Cleared before the model is called, so later exits from the same spin find nothing left to
    // credit.
    m_bSpinPending = false;
    // Crediting twice pays nothing more: the model credits a spin once.
    player()->updateSpinResult(true);
}

void GameLayer::levelUpAlertWillLeave(LevelUpAlert* alert) {
    (void)alert;
    // The alert leads straight to another scene here, so the result step that would have credited
    // the spin is not reached through its dismissal.
    unscheduleAutoSpin();
    creditPendingSpin();
}

// ---- the status machine ----

void GameLayer::updateGameStatus(int status) {
    GameUser* user = player();
    switch (status) {
    case kGameLayerStatusSpinning: {
        m_nStatus = kGameLayerStatusSpinning;
        // From here until the result step, leaving the scene or going to the background credits
        // the spin through creditPendingSpin.
        m_bSpinPending = true;
        // Fixed at the start of the spin: reels and hubs work with this value even if the player's
        // mode changes while they turn.
        m_bAutoOrFree = user->isAutoOrFreeSpin();
        qorvex::QXGameCommon::appliationIdelTimer(m_bAutoOrFree);
        AchievementController::sharedController()->spin();

        Slots* slots = user->getCurrentSlots();
        const int lines = user->getLineCount();
        // The first kind of suspense rules out the second, and without a machine in the model
        // there is neither.
        m_bFirstSuspense = slots && slots->checkExtraReelSpin_1(lines);
        m_bSecondSuspense = !m_bFirstSuspense && slots && slots->checkExtraReelSpin_2(lines);
        for (int i = 0; i < 5; ++i) {
            if (!m_pReels[i]) {
                continue;
            }
            // The first suspense lengthens reels D and E (indexes 3 and 4), the second only reel
            // E.
            const bool extra =
                (i == 3 && m_bFirstSuspense) || (i == 4 && (m_bFirstSuspense || m_bSecondSuspense));
            m_pReels[i]->startSpinAction(m_bAutoOrFree, extra);
        }

        if (m_pDoubleUpMenuItem) {
            // What is left of the previous round is taken away: the double up offer here, its
            // result and win counter below.
            m_pDoubleUpMenuItem->setVisible(false);
        }
        if (m_pTopHub) {
            m_pTopHub->updateWithStatus(kGameLayerStatusSpinning, m_bAutoOrFree);
        }
        if (m_pBottomHub) {
            m_pBottomHub->updateWithStatus(kGameLayerStatusSpinning, m_bAutoOrFree);
        }
        if (m_pResultLayer) {
            m_pResultLayer->hiddenResult();
        }
        if (m_pWinNode) {
            m_pWinNode->hiddenWinNode();
        }
        // A banner hidden before its end never reports: it is over all the same, or auto and
        // free spins would wait for it for ever.
        m_bWinNodeDone = true;
        // Each started spin sends a comet to the level bar; when it arrives, the node calls
        // updateLevelNode.
        if (m_pExpParticleNode && m_pTopHub) {
            m_pExpParticleNode->runExpParticleToPoint(m_pTopHub->getExpParticleEndPoint());
        }
        break;
    }
    case kGameLayerStatusResult: {
        // Several paths can report the end of the same spin; only the first one may present it.
        if (m_nStatus == kGameLayerStatusResult) {
            return;
        }
        if (user->isLevelUp()) {
            const int level = user->getLevel();
            if (level >= 2 && level <= 5) {
                // Levels 2 to 5 stand for steps 4 to 7: level 2 gives step 4, level 5 gives step
                // 7.
                user->updateFTUE_Step(level + 2);
            }
            // Cleared before the alert opens, because alertDidDismiss enters this case again and
            // must then get past this branch.
            user->setLevelUp(false);
            LevelUpAlert* alert = LevelUpAlert::create();
            if (alert) {
                alert->setLevelUpDelegate(this);
                m_pLevelUpAlert = alert;
                // The status is still spinning while the alert is open, so nothing can set the
                // scene to idle and no new spin can start before the result is shown.
                showAlert(alert, true);
                return;
            }
            // Without the alert the spin ends as if it had been closed.
        }
        m_nStatus = kGameLayerStatusResult;
        // The spin is credited right here, so an exit after this has nothing pending.
        m_bSpinPending = false;
        user->updateSpinResult(true);
        if (m_pTopHub) {
            m_pTopHub->updateWithStatus(kGameLayerStatusResult, m_bAutoOrFree);
        }
        if (m_pBottomHub) {
            m_pBottomHub->updateWithStatus(kGameLayerStatusResult, m_bAutoOrFree);
        }
        if (!m_pResultLayer) {
            showSpinResult();
            break;
        }
        m_pResultLayer->showResult(m_bAutoOrFree);
        // Without an outstanding bonus or free-spin reward the win is shown at once. Otherwise the
        // result layer leads through the rewards first, and finishRewards offers double up at the
        // end.
        if (m_pResultLayer->isBonusAndScatterRewardDone()) {
            showSpinResult();
            if (user->getWinCount() >= 1) {
                showDoubleUp();
            }
        } else {
            m_pResultLayer->showNextResult();
        }
        break;
    }
    case kGameLayerStatusIdle:
        // A late report from the previous round must not unlock the bet buttons while the reels
        // turn. The way out of spinning is the result case.
        if (m_nStatus == kGameLayerStatusSpinning) {
            return;
        }
        m_nStatus = kGameLayerStatusIdle;
        if (m_pTopHub) {
            m_pTopHub->updateWithStatus(kGameLayerStatusIdle, m_bAutoOrFree);
        }
        if (m_pBottomHub) {
            m_pBottomHub->updateWithStatus(kGameLayerStatusIdle, m_bAutoOrFree);
        }
        break;
    default:
        break;
    }
}

void GameLayer::showDoubleUp() {
    if (m_pDoubleUpMenuItem) {
        m_pDoubleUpMenuItem->setVisible(true);
    }
    qorvex::QXUmengHelper::event("SpinResult_Win");
}

void GameLayer::finishRewards() {
    // Idle first, so the buttons are free again when double up is offered.
    updateGameStatus(kGameLayerStatusIdle);
    if (player()->getWinCount() > 0) {
        showDoubleUp();
    }
}

// ---- the spin ----

void GameLayer::spinMenuItemAction(engine::Object* sender) {
    (void)sender;
    SpinButton* button = m_pBottomHub ? m_pBottomHub->getSpinMenuItem() : nullptr;
    // After a stop tap the button is disabled until the scene is idle; swipes and long presses
    // pass the same test.
    if (!button || !button->isSpinButtonEnable()) {
        return;
    }
    // The stored face decides; the toggle has already moved on by the tap.
    const int face = button->getButtonState();
    // The free spin face has two meanings: it starts a spin while the scene is idle and stops the
    // reels otherwise.
    if (m_nStatus == kGameLayerStatusIdle && face == SpinButton::kButtomStateFreeSpin) {
        spinButtonDidActive(sender);
    } else if (face == SpinButton::kButtomStateStop || face == SpinButton::kButtomStateStopAutoSpin ||
               face == SpinButton::kButtomStateFreeSpin) {
        stopMenuItemAction(sender);
    } else {
        spinButtonDidActive(sender);
    }
}

void GameLayer::longTouchCallback(engine::Object* sender) {
    // Switched on before the spin starts, because updateGameStatus reads the mode at that moment.
    player()->autoSpin(true);
    spinMenuItemAction(sender);
    if (m_pBottomHub) {
        m_pBottomHub->updateFreeOrAutoSpinState();
    }
}

void GameLayer::swipeGestureAction(engine::Object* sender) {
    spinMenuItemAction(sender);
}

void GameLayer::spinButtonDidActive(engine::Object* sender) {
    (void)sender;
    // Auto spin calls this directly from a delayed action, so the state is checked again here and
    // not just by the button.
    if (m_bInDoubleUp || m_nStatus != kGameLayerStatusIdle) {
        return;
    }
    SpinButton* button = m_pBottomHub ? m_pBottomHub->getSpinMenuItem() : nullptr;
    if (button) {
        // The stop face is shown before the model is asked; when the coins run out, the idle
        // update below puts the spin face back.
        button->updateSpinButtonState(SpinButton::kButtomStateStop);
    }
    GameUser* user = player();
    user->updateFTUE_Step(3);
    const int result = user->spin();
    if (result == kGameUserResultTypeNotEnough) {
        GameSceneLinks& links = GameSceneLinks::current();
        AlertBase* offer = user->isFirstPurchaseEnabled() ? links.createFirstPurchaseAlert(2)
                                                          : links.createOutOfCoinsAlert(1);
        // Shown without this scene as alert delegate, so closing the offer does not reach
        // alertDidDismiss and starts no auto spin.
        showAlert(offer, false);
        if (user->isFirstOutOfCoins()) {
            user->clearFirstOutOfCoins();
            engine::Dictionary* attributes = engine::Dictionary::create();
            setText(attributes, "Slots", format("Slots_%d", m_nSlotsType));
            setText(attributes, "Level", format("Level_%d", user->getLevel()));
            qorvex::QXUmengHelper::event("FirstOutOfCoins", attributes);
        }
        // Auto spin ends here, otherwise the run would go on asking for coins the player does not
        // have. Clearing m_bAutoOrFree before the idle update lets the hub return to the spin
        // face.
        user->autoSpin(false);
        qorvex::QXGameCommon::appliationIdelTimer(false);
        m_bAutoOrFree = false;
        updateGameStatus(kGameLayerStatusIdle);
        return;
    }
    if (result != kGameUserResultTypeDone) {
        return;
    }
    updateGameStatus(kGameLayerStatusSpinning);
    sendSpinEvents();
}

void GameLayer::sendSpinEvents() {
    GameUser* user = player();
    engine::Dictionary* attributes = engine::Dictionary::create();
    setText(attributes, "Line", format("Line_%d", user->getLineCount()));
    setText(attributes, "Bet", format("Bet_%d", user->getBetCount()));
    setText(attributes, "Slots", format("Slots_%d", m_nSlotsType));
    setText(attributes, "Level", format("Level_%d", user->getLevel()));
    qorvex::QXUmengHelper::event("Spin", attributes);
    if (user->isFTUE()) {
        qorvex::QXUmengHelper::event("FristSpin", attributes);
    }
    qorvex::QXUmengHelper::event("ButtonClick", "Spin");
    engine::Dictionary* maxBet = engine::Dictionary::create();
    // The level range is the key and the answer the value: a max bet spin at level 12 sends
    // "Level_10-19" with "YES".
    setText(maxBet, levelBucket(user->getLevel()), user->isMaxBet() ? "YES" : "NO");
    qorvex::QXUmengHelper::event("MaxBetSpin", maxBet);
}

void GameLayer::stopMenuItemAction(engine::Object* sender) {
    (void)sender;
    if (m_nStatus == kGameLayerStatusSpinning) {
        for (ReelSprite* reel : m_pReels) {
            if (reel) {
                reel->stopSpinAction();
            }
        }
        // With both flags cleared, reels that report their stop after this start no suspense. A
        // sound already looping ends when the last reel has reported.
        m_bFirstSuspense = false;
        m_bSecondSuspense = false;
        stopSuspenseParticle(m_pSuspenseParticleD);
        stopSuspenseParticle(m_pSuspenseParticleE);
    }
    GameUser* user = player();
    // Free spins cannot be cancelled, so auto spin is switched off only when none are left.
    if (user->getFreeSpinCount() < 1 && user->isAutoSpin()) {
        user->autoSpin(false);
        if (m_pBottomHub) {
            m_pBottomHub->updateFreeOrAutoSpinState();
        }
    }
    qorvex::QXGameCommon::appliationIdelTimer(false);
    // Between two spins of a run this is the step that counts: the next spin is waiting as a
    // delayed action.
    unscheduleAutoSpin();
    if (m_pTopHub) {
        m_pTopHub->updateWithStatus(m_nStatus, m_bAutoOrFree);
    }
    if (m_pBottomHub) {
        m_pBottomHub->updateWithStatus(m_nStatus, m_bAutoOrFree);
    }
    SpinButton* button = m_pBottomHub ? m_pBottomHub->getSpinMenuItem() : nullptr;
    // The hubs above were still given the old mode. A run keeps the face they chose and is marked
    // as ended here; a single spin goes back to the spin face.
    if (m_bAutoOrFree) {
        m_bAutoOrFree = false;
    } else if (button) {
        button->updateSpinButtonState(SpinButton::kButtomStateSpin);
    }
    if (button && (m_nStatus == kGameLayerStatusSpinning || m_nStatus == kGameLayerStatusResult)) {
        // Blocks further taps until the idle status enables the button again through the bottom
        // hub.
        button->setEnabled(false);
    }
}

void GameLayer::maxBetMenuItemAction(engine::Object* sender) {
    (void)sender;
    playEffect(kSoundEffectButtonTap, false);
    // The bet is raised before the spin so that the stake is already the new one; the spin then
    // goes through the same checks as a tap on the button.
    player()->maxBet();
    if (m_pBottomHub) {
        m_pBottomHub->updateTotalBetLabel(false);
    }
    if (m_pResultLayer) {
        m_pResultLayer->hiddenResult();
    }
    spinMenuItemAction(sender);
    qorvex::QXUmengHelper::event("ButtonClick", "MaxBet");
}

void GameLayer::addBetMenuItemAction(engine::Object* sender) {
    (void)sender;
    playEffect(kSoundEffectButtonTap, false);
    player()->addBet();
    if (m_pBottomHub) {
        m_pBottomHub->updateTotalBetLabel(false);
    }
    qorvex::QXUmengHelper::event("ButtonClick", "AddBet");
}

void GameLayer::reduceBetMenuItemAction(engine::Object* sender) {
    (void)sender;
    playEffect(kSoundEffectButtonTap, false);
    player()->reduceBet();
    if (m_pBottomHub) {
        m_pBottomHub->updateTotalBetLabel(false);
    }
    qorvex::QXUmengHelper::event("ButtonClick", "ReduceBet");
}

// ---- popups ----

bool GameLayer::showAlert(AlertBase* alert, bool delegate) {
    // Null is allowed: callers pass on what a factory gave them and learn from the result whether
    // an alert is on screen.
    if (!alert) {
        return false;
    }
    alert->setLastKeypadDelegate(this);
    if (delegate) {
        // With the delegate set, closing the alert leads to alertDidDismiss; without it the scene
        // hears nothing.
        alert->setAlertDelegate(this);
    }
    alert->showInNode(this, true);
    return true;
}

void GameLayer::openHubAlert(AlertBase* alert, const char* label) {
    if (showAlert(alert, true)) {
        unscheduleAutoSpin();
        // Holds back auto spin until alertDidDismiss clears it. It is set only when the alert did
        // open, because otherwise no dismissal would follow to clear it.
        m_bAlertShown = true;
    }
    qorvex::QXUmengHelper::event("ButtonClick", label);
}

void GameLayer::storeMenuItemAction(engine::Object* sender) {
    (void)sender;
    playEffect(kSoundEffectButtonTap, false);
    openHubAlert(GameSceneLinks::current().createStoreAlert(1, 1), "Store");
}

void GameLayer::boostMenuItemAction(engine::Object* sender) {
    (void)sender;
    playEffect(kSoundEffectButtonTap, false);
    openHubAlert(GameSceneLinks::current().createBoostersAlert(), "Boosters");
}

void GameLayer::settingsMenuItemAction(engine::Object* sender) {
    (void)sender;
    playEffect(kSoundEffectButtonTap, false);
    openHubAlert(GameSceneLinks::current().createSettingsAlert(), "Settings");
}

void GameLayer::payTableMenuItemAction(engine::Object* sender) {
    (void)sender;
    playEffect(kSoundEffectButtonTap, false);
    openHubAlert(PayTableAlert::create(), "PayTable");
}

void GameLayer::alertDidShow(AlertBase* alert) {
    (void)alert;
}

void GameLayer::alertDidDismiss(AlertBase* alert) {
    if (alert && alert == m_pLevelUpAlert) {
        // Forgotten before the result step runs again, which now finds the level-up flag cleared
        // and presents the spin.
        m_pLevelUpAlert = nullptr;
        updateGameStatus(kGameLayerStatusResult);
        return;
    }
    if (alert && alert == m_pMiniGameAlert) {
        m_pMiniGameAlert = nullptr;
        miniGameDidEnd();
        return;
    }
    // The remaining alerts are the ones opened from the hubs; closing one lets an interrupted run
    // go on.
    m_bAlertShown = false;
    scheduleAutoSpin();
}

void GameLayer::miniGameDidEnd() {
    if (m_pBottomHub) {
        // The model's win may have changed during the game, so the counter is refreshed before the
        // round continues.
        m_pBottomHub->updateWinLabel(true);
    }
    // With another reward still open the scene does not go idle yet; the call below brings that
    // reward up next.
    if (m_pResultLayer && m_pResultLayer->isBonusAndScatterRewardDone()) {
        finishRewards();
    }
    if (m_pResultLayer) {
        m_pResultLayer->showNextResult();
    }
}

// ---- reels and suspense ----

void GameLayer::reelSpriteDidStartSpinAction(ReelSprite* reel) {
    (void)reel;
}

void GameLayer::reelSpriteDidStopSpinAction(ReelSprite* reel) {
    if (!reel) {
        return;
    }
    switch (reel->getReelType()) {
    case kReelTypeC:
        // When reel C stops, the outcome hangs on D and E, so both get the circling particle. The
        // null checks keep a second one from being added.
        if (m_bFirstSuspense) {
            startSuspenseSound();
            if (!m_pSuspenseParticleD) {
                m_pSuspenseParticleD = createSuspenseParticle(kReelTypeD);
            }
            if (!m_pSuspenseParticleE) {
                m_pSuspenseParticleE = createSuspenseParticle(kReelTypeE);
            }
        }
        break;
    case kReelTypeD:
        if (m_bSecondSuspense) {
            startSuspenseSound();
            if (!m_pSuspenseParticleE) {
                m_pSuspenseParticleE = createSuspenseParticle(kReelTypeE);
            }
        }
        // Reel D has come to rest, so its particle ends, while the one on E goes on until E stops.
        stopSuspenseParticle(m_pSuspenseParticleD);
        break;
    case kReelTypeE:
        stopSuspenseParticle(m_pSuspenseParticleE);
        break;
    default:
        break;
    }
    for (ReelSprite* each : m_pReels) {
        // While one reel still turns this is not the end of the spin. The order does not matter,
        // so the reels may also stop all at once.
        if (each && each->getReelStatus() != kReelStatusIdle) {
            return;
        }
    }
    updateGameStatus(kGameLayerStatusResult);
    // Comes after the status change but does not depend on it, so the loop also ends when the
    // level-up alert has opened.
    stopSuspenseSound();
}

void GameLayer::startSuspenseSound() {
    // Only one sound id is kept, so a loop still playing has to end before its id is overwritten.
    stopSuspenseSound();
    m_uSuspenseSoundId = playEffect(kSoundEffectReelsExtraSpin, true);
}

void GameLayer::stopSuspenseSound() {
    // Zero stands for no sound playing.
    if (m_uSuspenseSoundId != 0) {
        stopEffect(m_uSuspenseSoundId);
        m_uSuspenseSoundId = 0;
    }
}

engine::ParticleSystem* GameLayer::createSuspenseParticle(int reelType) {
    engine::ParticleSystem* particle = ParticleUtil::createWithParticleType(kSuspenseParticleType);
    if (!particle) {
        return nullptr;
    }
    GameConfig* config = GameConfig::sharedGameConfig();
    const engine::Point reel = reelPosition(reelType);
    // The reel is anchored at the middle of its bottom edge; half a symbol to the left gives its
    // lower left corner, where the lap begins.
    const engine::Point p(reel.x - config->getSymbolSpriteWidth() / 2.0f, reel.y);
    particle->setAnchorPoint(engine::Point(0.5f, 0.5f));
    particle->setPosition(p);
    addChild(particle, kZReel);

    qorvex::QXResNumber* perPoint = qorvex::QXResNumber::create();
    perPoint->setNumber(0.0009f, qorvex::kQXFitResolution_768x1024);
    perPoint->setNumber(0.004f, qorvex::kQXResolution_640x960);
    perPoint->setNumber(0.002f, qorvex::kQXResolution_768x1280);
    // Seconds for each point of distance, so the speed is the same on long and short sides: at
    // 0.002, a side of 400 takes 0.8 s and one of 150 takes 0.3 s.
    const float k = perPoint->floatValue();
    // Reel D's size serves for both reels; when that reel is missing the size is zero.
    const engine::Size size = m_pReels[3] ? m_pReels[3]->getContentSize() : engine::Size();
    const float w = size.width;
    const float h = size.height;
    // A lap clockwise around the reel, up the left edge first.
    particle->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(h * k, engine::Point(p.x, p.y + h)),
         engine::MoveTo::create(w * k, engine::Point(p.x + w, p.y + h)),
         engine::MoveTo::create(h * k, engine::Point(p.x + w, p.y)), engine::MoveTo::create(w * k, p)})));
    return particle;
}

void GameLayer::stopSuspenseParticle(engine::ParticleSystem*& particle) {
    if (!particle) {
        return;
    }
    // The node stays for two more seconds after it has been stopped and then removes itself. The
    // member is cleared at once, so the next spin can make its own.
    particle->stopSystem();
    particle->runAction(
        engine::Sequence::create({engine::DelayTime::create(2.0f), engine::RemoveSelf::create()}));
    particle = nullptr;
}

// ---- the result ----

void GameLayer::showSpinResult() {
    GameUser* user = player();
    SpinResult* result = user->getSpinResult();
    const long long w = result ? result->getWinCount() : 0;
    const long long l = user->getLineCount();
    int type = 0;
    // Tested from the highest down. With 20 lines a win of 200 is a super win, 100 a mega win and
    // 60 a big win; five of a kind counts only below that.
    if (w >= 10 * l) {
        type = kEffectTypeSuperWin;
    } else if (w >= 5 * l) {
        type = kEffectTypeMegaWin;
    } else if (w >= 3 * l) {
        type = kEffectTypeBigWin;
    } else if (result && result->isAwesomeWin()) {
        type = kEffectTypeFiveOfAKind;
    }
    // With no win and no lines, 0 >= 0 would pass the first test, so a spin without a win is taken
    // out here.
    if (w <= 0) {
        type = 0;
    }
    if (type != 0) {
        // Auto spin waits for this flag, which effectLayerDidFinished sets. The win counter is not
        // used in this branch and counts as done.
        m_bEffectDone = false;
        m_bWinNodeDone = true;
        if (m_pEffectLayer) {
            // A celebration still on screen is removed before the new one, since only one pointer
            // is kept.
            m_pEffectLayer->removeFromParentAndCleanup(true);
            m_pEffectLayer = nullptr;
        }
        EffectLayer* effect = EffectLayer::createWithType(static_cast<EffectType>(type), this);
        if (effect) {
            effect->setAnchorPoint(engine::Point(0.0f, 0.0f));
            effect->setPosition(0.0f, 0.0f);
            addChild(effect, kZEffect);
            m_pEffectLayer = effect;
            // The status stays at result during the celebration; its end report sets the scene to
            // idle.
            return;
        }
        // Without the celebration the spin goes on as if it had ended.
        effectLayerDidFinished();
        return;
    }
    m_bEffectDone = true;
    m_bWinNodeDone = true;
    if (user->getWinCount() < 1 || !m_pWinNode) {
        // Nothing to count, so the result layer moves on at once.
        if (m_pResultLayer) {
            m_pResultLayer->showNextResult();
        }
    } else {
        // winNodeDidFinished sets this again; until then auto spin holds back.
        m_bWinNodeDone = false;
        m_pWinNode->updateWinNode();
        playEffect(kSoundEffectCoinsAcrossHigh, false);
    }
    // Idle already while the counter runs, so the player can start the next spin without waiting
    // for it.
    updateGameStatus(kGameLayerStatusIdle);
}

void GameLayer::resultLayerDidFinsished(ResultLayer* layer) {
    (void)layer;
    // Only a request: scheduleAutoSpin itself checks the mode, open alerts and the two done flags.
    scheduleAutoSpin();
}

void GameLayer::resultLayerDidGetBonusReward(ResultLayer* layer, int slotsType) {
    (void)layer;
    (void)slotsType;
    SpecialEffectNode* banner = SpecialEffectNode::createWithType(kSpecialEffectNodeTypeBonusGame);
    if (!banner) {
        // Without a banner its end is played directly, or the round would wait for a report that
        // never comes.
        bonusBannerDidEnd();
        return;
    }
    banner->setAnchorPoint(engine::Point(0.0f, 0.0f));
    banner->setPosition(0.0f, 0.0f);
    // The banner's end comes back through specialEffectNodeDidFinish, which tells the two kinds
    // apart by type.
    banner->setDelegate(this);
    addChild(banner, kZEffect);
}

void GameLayer::resultLayerDidGetScatterReward(ResultLayer* layer) {
    (void)layer;
    SpecialEffectNode* banner = SpecialEffectNode::createWithType(kSpecialEffectNodeTypeFreeSpins);
    if (!banner) {
        // As with the bonus banner, the free spins go on even when their banner cannot be made.
        freeSpinBannerDidEnd();
        return;
    }
    banner->setAnchorPoint(engine::Point(0.0f, 0.0f));
    banner->setPosition(0.0f, 0.0f);
    banner->setDelegate(this);
    addChild(banner, kZEffect);
}

void GameLayer::resultLayerDidShowNextResult(ResultLayer* layer, ResultNode* node) {
    // Bonus and scatter results are followed by a banner, so the scene must not go idle for them
    // yet. An ordinary result frees the buttons while it is still being shown.
    if (!layer || layer->isFinish() || dynamic_cast<ScatterResultNode*>(node) ||
        dynamic_cast<BonusResultNode*>(node)) {
        return;
    }
    updateGameStatus(kGameLayerStatusIdle);
}

void GameLayer::winNodeDidFinished() {
    // Set before the result layer moves on, because that can end in resultLayerDidFinsished and
    // scheduleAutoSpin, which needs this flag.
    m_bWinNodeDone = true;
    if (m_pResultLayer) {
        m_pResultLayer->showNextResult();
    }
    if (m_pWinNode) {
        m_pWinNode->hiddenWinNode();
    }
}

void GameLayer::specialEffectNodeDidFinish(SpecialEffectNode* node) {
    if (!node) {
        return;
    }
    if (node->getType() == kSpecialEffectNodeTypeBonusGame) {
        bonusBannerDidEnd();
    } else if (node->getType() == kSpecialEffectNodeTypeFreeSpins) {
        freeSpinBannerDidEnd();
    }
}

void GameLayer::bonusBannerDidEnd() {
    AchievementController::sharedController()->bonusGame();
    const int machine = player()->getCurrentSlotsType();
    AlertBase* game = GameSceneLinks::current().createMiniGameAlert(machine);
    if (!game) {
        // Without its game the bonus is over: the scene goes on as if it had been closed.
        miniGameDidEnd();
        return;
    }
    GameStatistics::getInstance()->statisticsMiniGameCount(machine, 1);
    // Remembered before the alert is shown, so that alertDidDismiss can recognise it and continue
    // the bonus round.
    m_pMiniGameAlert = game;
    showAlert(game, true);
}

void GameLayer::freeSpinBannerDidEnd() {
    // Free spins run by themselves like auto spin, so the hubs are switched to that mode before
    // the rewards are finished.
    m_bAutoOrFree = true;
    if (m_pBottomHub) {
        m_pBottomHub->updateFreeOrAutoSpinState();
        m_pBottomHub->updateWithStatus(m_nStatus, true);
    }
    if (m_pTopHub) {
        m_pTopHub->updateWithStatus(m_nStatus, true);
    }
    if (m_pResultLayer && m_pResultLayer->isBonusAndScatterRewardDone()) {
        finishRewards();
    }
}

void GameLayer::effectLayerDidFinished() {
    // Set first for the same reason as in winNodeDidFinished: the result layer may ask for the
    // next auto spin right away.
    m_bEffectDone = true;
    if (m_pResultLayer) {
        m_pResultLayer->showNextResult();
    }
    updateGameStatus(kGameLayerStatusIdle);
    // The layer removes itself after this report, so the pointer must not be kept.
    m_pEffectLayer = nullptr;
}

void GameLayer::effectLayerShowShadowLayer() {
    if (m_pShadowLayer) {
        return;
    }
    const engine::Size win = engine::Director::shared().getWinSize();
    engine::LayerColor* shadow =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height);
    // Lets the anchor count for the position, so that the layer is centred by its middle.
    shadow->ignoreAnchorPointForPosition(false);
    shadow->setAnchorPoint(engine::Point(0.5f, 0.5f));
    shadow->setPosition(win.width / 2.0f, win.height / 2.0f);
    shadow->setOpacity(0);
    addChild(shadow, kZShadow);
    // Fades from clear to 180 of 255, about 70 % black, so the machine stays visible behind the
    // celebration.
    shadow->runAction(engine::FadeTo::create(0.4f, 180));
    m_pShadowLayer = shadow;
}

void GameLayer::effectLayerHiddenShadowLayer(bool animated) {
    if (!m_pShadowLayer) {
        return;
    }
    if (animated) {
        // Ends a fade-in that is still running; otherwise two actions would set the opacity at the
        // same time.
        m_pShadowLayer->stopAllActions();
        m_pShadowLayer->runAction(engine::Sequence::create(
            {engine::EaseSineIn::create(engine::FadeTo::create(0.5f, 0)), engine::RemoveSelf::create()}));
    } else {
        m_pShadowLayer->removeFromParentAndCleanup(true);
    }
    // Forgotten at once even though the old shadow is still fading, so a new celebration can put
    // up its own.
    m_pShadowLayer = nullptr;
}

void GameLayer::effectLayerShowEffectParticle() {
    if (m_pEffectParticles) {
        return;
    }
    m_pEffectParticles = engine::Array::create();
    const float w = engine::Director::shared().getWinSize().width;
    qorvex::QXResNumber* scale = qorvex::QXResNumber::create();
    scale->setNumber(1.0f, qorvex::kQXResolution_768x1280);
    // Just outside the two lower corners: on a screen 1280 wide they are (-64, -64) and (1344,
    // -64).
    const engine::Point places[2] = {engine::Point(-0.05f * w, -0.05f * w),
                                     engine::Point(1.05f * w, -0.05f * w)};
    const int types[2] = {kParticleTypeWin1, kParticleTypeWin2};
    for (int i = 0; i < 2; ++i) {
        engine::ParticleSystem* particle = ParticleUtil::createWithParticleType(types[i]);
        if (!particle) {
            continue;
        }
        particle->setPosition(places[i]);
        particle->setScale(scale->floatValue());
        m_pEffectParticles->addObject(particle);
        addChild(particle, kZEffectParticle);
    }
}

void GameLayer::effectLayerHiddenEffectParticle() {
    if (!m_pEffectParticles) {
        return;
    }
    for (std::size_t i = 0; i < m_pEffectParticles->count(); ++i) {
        // The cast relies on effectLayerShowEffectParticle putting nothing but particle systems
        // into this array.
        engine::ParticleSystem* particle =
            static_cast<engine::ParticleSystem*>(m_pEffectParticles->objectAtIndex(i));
        particle->stopSystem();
        // The stopped particles remain for ten seconds and then remove themselves as children of
        // this layer; the array is given up at once.
        particle->runAction(
            engine::Sequence::create({engine::DelayTime::create(10.0f), engine::RemoveSelf::create()}));
    }
    m_pEffectParticles->removeAllObjects();
    m_pEffectParticles = nullptr;
}

// ---- auto spin and double up ----

void GameLayer::scheduleAutoSpin() {
    if (m_bAlertShown) {
        LogUtil::info("Did show Alert, So should not auto spin");
        return;
    }
    if (m_bInDoubleUp) {
        LogUtil::info("Current in DoubleUp Layer, So should not auto spin");
        return;
    }
    // Read again from the model, since the last free spin may have been used or auto spin switched
    // off since the spin began.
    m_bAutoOrFree = player()->isAutoOrFreeSpin();
    if (!m_bAutoOrFree || !m_bEffectDone || !m_bWinNodeDone) {
        return;
    }
    // Several reports can ask for the next spin, so an earlier request is replaced and only one is
    // waiting.
    unscheduleAutoSpin();
    // One more second while double up is offered, so the player has time to take it.
    const float delay = m_pDoubleUpMenuItem && m_pDoubleUpMenuItem->isVisible() ? 2.0f : 1.0f;
    // Calls spinButtonDidActive and not spinMenuItemAction, because the button shows the stop-auto
    // face during a run and would be taken as a stop.
    engine::Action* next =
        engine::Sequence::create({engine::DelayTime::create(delay),
                                  engine::CallFunc::create([this]() { spinButtonDidActive(nullptr); })});
    // The tag is how unscheduleAutoSpin and isAutoSpinScheduled find the waiting spin again.
    next->setTag(kAutoSpinActionTag);
    runAction(next);
}

void GameLayer::unscheduleAutoSpin() {
    stopActionByTag(kAutoSpinActionTag);
}

bool GameLayer::isAutoSpinScheduled() const {
    return getActionByTag(kAutoSpinActionTag) != nullptr;
}

void GameLayer::doubleUpMenuItemAction(engine::Object* sender) {
    (void)sender;
    if (!m_pDoubleUpMenuItem || !m_pDoubleUpMenuItem->isVisible()) {
        return;
    }
    engine::Scene* doubleUp = GameSceneLinks::current().createDoubleUpScene();
    if (!doubleUp) {
        // Nothing to push: double up stays offered.
        return;
    }
    // The celebration is cut short, so its shadow goes without a fade.
    effectLayerHiddenShadowLayer(false);
    effectLayerHiddenEffectParticle();
    // Set before the result layer is asked to move on below, because that could otherwise schedule
    // an auto spin under the other scene.
    m_bInDoubleUp = true;
    unscheduleAutoSpin();
    m_pDoubleUpMenuItem->setVisible(false);
    setKeypadEnabled(false);
    // Pushed, not replaced: this scene stays underneath and continues in
    // onEnterTransitionDidFinish.
    pushScene(engine::TransitionFade::create(kSceneFadeSeconds, doubleUp));
    // The celebration and the counter are taken away before they can report, so their flags are
    // set by hand; left false they would hold up auto spin after the return.
    m_bEffectDone = true;
    m_bWinNodeDone = true;
    if (m_pEffectLayer) {
        m_pEffectLayer->removeFromParentAndCleanup(true);
        m_pEffectLayer = nullptr;
    }
    if (m_pWinNode) {
        m_pWinNode->hiddenWinNode();
    }
    if (m_pResultLayer) {
        m_pResultLayer->showNextResult();
    }
    updateGameStatus(kGameLayerStatusIdle);
    qorvex::QXUmengHelper::event("ButtonClick", "DoubleUp");
}

ReelSprite* GameLayer::getReelSprite(int reelType) const {
    // Types outside 1 to 5 give null, and so does a reel that could not be made.
    return reelType >= 1 && reelType <= 5 ? m_pReels[reelType - 1] : nullptr;
}

engine::ParticleSystem* GameLayer::getSuspenseParticle(int reelType) const {
    // Only reels D and E can have a suspense particle; other types give null.
    return reelType == kReelTypeD   ? m_pSuspenseParticleD
           : reelType == kReelTypeE ? m_pSuspenseParticleE
                                    : nullptr;
}

void GameLayer::updateLevelNode() {
    // Called by the comet when it arrives, so the level and its progress change at that moment and
    // not at the start of the spin.
    if (m_pTopHub) {
        m_pTopHub->updateLevelLabel();
        m_pTopHub->updateLevelProgerss();
    }
}
