/*
 * Builds the bar along the top of the machine scene, with its back, settings, boost and store
 * buttons and the level display, and keeps it in step with the game. init creates the parts once;
 * the other methods work on those parts without null checks, so they need an init that returned
 * true. Status changes come in through updateWithStatus, while money and level refreshes are
 * forwarded to the coin and level nodes. No button gets a callback here.
 */
#include "game/GameTopHubLayer.h"

#include "game/CoinsNode.h"
#include "game/HubArt.h"
#include "game/LevelNode.h"
#include "model/AppSetting.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/SlotsDefine.h"

#include "kit/QXResNumber.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/LabelSystemFont.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/ProgressTimer.h"
#include "engine/runtime/Sprite.h"

namespace {

// These repeat the values of kGameLayerStatusIdle and kGameLayerStatusSpinning in GameLayer.h, so
// a change there must be made here too.
const int kStatusIdle = 1;
const int kStatusSpinning = 3;

engine::MenuItemSprite* threeStateItem(const char* normal, const char* pressed, const char* disabled) {
    return engine::MenuItemSprite::create(hubart::frame(normal), hubart::frame(pressed),
                                          hubart::frame(disabled));
}

// An editor-mode button: the max-bet picture with a system-font title.
engine::MenuItemSprite* editorItem(const char* title) {
    engine::Sprite* picture = hubart::frame("GameLayer/button_maxBet_1.png");
    qorvex::QXResNumber* size = qorvex::QXResNumber::create();
    size->setNumber(30.0f, qorvex::kQXResolution_720x1280);
    size->setNumber(12.0f, qorvex::kQXFitResolution_320x480);
    size->setNumber(30.0f, qorvex::kQXFitResolution_768x1024);
    engine::LabelSystemFont* label = engine::LabelSystemFont::create(title, "", size->floatValue());
    if (label) {
        label->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
        picture->addChild(label);
    }
    return engine::MenuItemSprite::create(picture, nullptr);
}

} // namespace

GameTopHubLayer* GameTopHubLayer::create() {
    GameTopHubLayer* layer = new GameTopHubLayer();
    return engine::autoreleasedIf(layer, layer->init());
}

bool GameTopHubLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size window = engine::Director::shared().getWinSize();
    const float w = window.width;

    // An empty sprite serves as the container for two copies of the same half picture, placed side
    // by side: halves 640 wide give a bar 1280 wide.
    m_pBarPicture = engine::Sprite::create();
    engine::Sprite* first = engine::Sprite::create("GameLayer/topHub.pvr.ccz");
    engine::Sprite* second = engine::Sprite::create("GameLayer/topHub.pvr.ccz");
    if (first && second) {
        const engine::Size half = first->getContentSize();
        m_pBarPicture->setContentSize(engine::Size(half.width * 2, half.height));
        first->setAnchorPoint(engine::Point(0, 0));
        first->setPosition(0, 0);
        m_pBarPicture->addChild(first);
        second->setAnchorPoint(engine::Point(0, 0));
        second->setPosition(half.width, 0);
        m_pBarPicture->addChild(second);
    }
    // Anchored at its top centre, the bar hangs from the window's upper edge whatever its height.
    m_pBarPicture->setAnchorPoint(engine::Point(0.5f, 1));
    m_pBarPicture->setPosition(w / 2, window.height);
    addChild(m_pBarPicture);

    // The machine type is read once, while building, so it must be current before this layer is
    // created.
    if (DataSource::sharedDataSource()->getGameUser()->getCurrentSlotsType() == kSlotsType1001) {
        addChild(hubart::decoration("ExtraImage/decorate_2.png", 700, 298, 705), 1);
    }

    // The separators beside the back and the settings buttons, mirrored about the centre.
    const engine::Size bar = m_pBarPicture->getContentSize();
    // Distance from the window's centre to design x 125. With a 1280 wide window and unscaled
    // points it is 640 - 125 = 515, which puts the lines at 125 and 1155 in a bar of the same
    // width.
    const float lineOffset = w / 2 - hubart::point(125, 0).x;
    for (float side : {-1.0f, 1.0f}) {
        engine::Sprite* line = hubart::frame("Common/line.png");
        line->setAnchorPoint(engine::Point(0.5f, 1));
        line->setPosition(bar.width / 2 + side * lineOffset, bar.height - hubart::number(6));
        m_pBarPicture->addChild(line);
    }

    // The bar's centre line.
    const float rowY = hubart::point(0, 726).y;
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, item positions are plain layer coordinates, like those of the
    // level node below.
    menu->setPosition(0, 0);
    addChild(menu);
    m_pBackItem = threeStateItem("GameLayer/button_back_1.png", "GameLayer/button_back_2.png",
                                 "GameLayer/button_back_3.png");
    m_pBackItem->setPosition(hubart::point(60, 0).x, rowY);
    menu->addChild(m_pBackItem);
    m_pSettingsItem = threeStateItem("GameLayer/button_settings_1.png", "GameLayer/button_settings_2.png",
                                     "GameLayer/button_settings_3.png");
    m_pSettingsItem->setPosition(hubart::point(1220, 0).x, rowY);
    menu->addChild(m_pSettingsItem);
    m_pBoostItem = threeStateItem("GameLayer/button_boost_1.png", "GameLayer/button_boost_2.png",
                                  "GameLayer/button_boost_3.png");
    m_pBoostItem->setPosition(hubart::point(1050, 0).x, rowY);
    menu->addChild(m_pBoostItem);
    m_pStoreItem = CoinsNode::create();
    // Fails the whole build, because the status and money updates use this item unchecked.
    if (!m_pStoreItem) {
        return false;
    }
    m_pStoreItem->setAnchorPoint(engine::Point(0, 0.5f));
    m_pStoreItem->setPosition(hubart::point(550, 0).x, rowY);
    menu->addChild(m_pStoreItem);

    m_pLevelNode = LevelNode::create();
    if (!m_pLevelNode) {
        return false;
    }
    // The left-middle anchor makes the node's x its left edge, which getExpParticleEndPoint relies
    // on.
    m_pLevelNode->setAnchorPoint(engine::Point(0, 0.5f));
    m_pLevelNode->setPosition(hubart::point(190, 0).x, rowY);
    addChild(m_pLevelNode);

    // Must follow the creation of the level node, which both calls go through.
    updateLevelLabel();
    updateLevelProgerss();

    AppSetting* setting = DataSource::sharedDataSource()->getAppSetting();
    if (setting && setting->getIsEditerModeOn()) {
        m_pMenuItemVE = editorItem("数值");
        m_pMenuItemVE->setPosition(hubart::point(1220, 626));
        menu->addChild(m_pMenuItemVE);
        m_pMenuItemTestCfg = editorItem("测试");
        m_pMenuItemTestCfg->setPosition(hubart::point(50, 626));
        menu->addChild(m_pMenuItemTestCfg);
    }
    return true;
}

// Only idle and spinning change the buttons. The result status returns early, so buttons locked by
// a spin stay locked until idle arrives.
void GameTopHubLayer::updateWithStatus(int status, bool autoOrFree) {
    (void)autoOrFree;
    if (status != kStatusIdle && status != kStatusSpinning) {
        return;
    }
    const bool idle = status == kStatusIdle;
    m_pStoreItem->setEnabled(idle);
    m_pBoostItem->setEnabled(idle);
    m_pBackItem->setEnabled(idle);
    m_pSettingsItem->setEnabled(idle);
    if (!idle) {
        // The balance after the stake.
        m_pStoreItem->updateMoneyLabel();
    }
}

void GameTopHubLayer::updateMoneyLabel() {
    m_pStoreItem->updateMoneyLabel();
}

void GameTopHubLayer::updateLevelLabel() {
    m_pLevelNode->updateLevelLabel();
}

void GameTopHubLayer::updateLevelProgerss() {
    m_pLevelNode->updateLevelProgerss();
}

// Finds the tip of the filled part of the level bar, in this layer's coordinates. A node at x 190
// with a bar 200 wide at 25 percent gives 190 + 50 = 240; without a bar the result is the node's
// left edge. The fill is read at the moment of the call, so a later progress update moves the
// point.
engine::Point GameTopHubLayer::getExpParticleEndPoint() const {
    const engine::ProgressTimer* bar = m_pLevelNode->getLevelProgress();
    const float fill = bar ? bar->getContentSize().width * bar->getPercentage() / 100.0f : 0.0f;
    return engine::Point(m_pLevelNode->getPositionX() + fill, m_pLevelNode->getPositionY());
}
