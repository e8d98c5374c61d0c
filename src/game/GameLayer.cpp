#include "game/GameLayer.h"

#include "game/ReelSprite.h"
#include "game/ResultLayer.h"

#include "engine/runtime/Scene.h"

engine::Scene* GameLayer::sceneWithSlotsType(int slotsType) {
    engine::Scene* scene = engine::Scene::create();
    if (GameLayer* layer = createWithSlotsType(slotsType)) {
        scene->addChild(layer);
    }
    return scene;
}

GameLayer* GameLayer::createWithSlotsType(int slotsType) {
    engine::Ref<GameLayer> layer = engine::Ref<GameLayer>::adopt(new GameLayer());
    if (!layer->initWithSlotsType(slotsType)) {
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameLayer::~GameLayer() = default;

bool GameLayer::initWithSlotsType(int slotsType) {
    if (!LayerBoard::init()) {
        return false;
    }
    m_nSlotsType = slotsType;
    load();
    return createView();
}

void GameLayer::load() {}
void GameLayer::unload() {}
bool GameLayer::createView() {
    return LayerBoard::createView();
}
void GameLayer::onEnter() {
    LayerBoard::onEnter();
}
void GameLayer::onEnterTransitionDidFinish() {
    LayerBoard::onEnterTransitionDidFinish();
}
void GameLayer::onExit() {
    LayerBoard::onExit();
}
void GameLayer::keyBackClicked() {}
void GameLayer::alertDidShow(AlertBase* alert) {
    (void)alert;
}
void GameLayer::alertDidDismiss(AlertBase* alert) {
    (void)alert;
}
void GameLayer::reelSpriteDidStartSpinAction(ReelSprite* reel) {
    (void)reel;
}
void GameLayer::reelSpriteDidStopSpinAction(ReelSprite* reel) {
    (void)reel;
}
void GameLayer::resultLayerDidFinsished(ResultLayer* layer) {
    (void)layer;
}
void GameLayer::resultLayerDidGetBonusReward(ResultLayer* layer, int slotsType) {
    (void)layer;
    (void)slotsType;
}
void GameLayer::resultLayerDidGetScatterReward(ResultLayer* layer) {
    (void)layer;
}
void GameLayer::resultLayerDidShowNextResult(ResultLayer* layer, ResultNode* node) {
    (void)layer;
    (void)node;
}
void GameLayer::winNodeDidFinished() {}
void GameLayer::specialEffectNodeDidFinish(SpecialEffectNode* node) {
    (void)node;
}
void GameLayer::effectLayerDidFinished() {}
void GameLayer::effectLayerShowEffectParticle() {}
void GameLayer::effectLayerHiddenEffectParticle() {}
void GameLayer::effectLayerShowShadowLayer() {}
void GameLayer::effectLayerHiddenShadowLayer(bool animated) {
    (void)animated;
}
void GameLayer::updateGameStatus(int status) {
    (void)status;
}
void GameLayer::spinButtonDidActive(engine::Object* sender) {
    (void)sender;
}
void GameLayer::showSpinResult() {}
void GameLayer::scheduleAutoSpin() {}
void GameLayer::unscheduleAutoSpin() {}
void GameLayer::updateLevelNode() {}
void GameLayer::notificationDidEnterBackground(engine::Object* object) {
    (void)object;
}
void GameLayer::unloadSymbolResources() {}
void GameLayer::creditPendingSpin() {}
void GameLayer::spinMenuItemAction(engine::Object* sender) {
    (void)sender;
}
void GameLayer::longTouchCallback(engine::Object* sender) {
    (void)sender;
}
void GameLayer::swipeGestureAction(engine::Object* sender) {
    (void)sender;
}
void GameLayer::maxBetMenuItemAction(engine::Object* sender) {
    (void)sender;
}
void GameLayer::addBetMenuItemAction(engine::Object* sender) {
    (void)sender;
}
void GameLayer::reduceBetMenuItemAction(engine::Object* sender) {
    (void)sender;
}
void GameLayer::stopMenuItemAction(engine::Object* sender) {
    (void)sender;
}
void GameLayer::storeMenuItemAction(engine::Object* sender) {
    (void)sender;
}
void GameLayer::boostMenuItemAction(engine::Object* sender) {
    (void)sender;
}
void GameLayer::settingsMenuItemAction(engine::Object* sender) {
    (void)sender;
}
void GameLayer::payTableMenuItemAction(engine::Object* sender) {
    (void)sender;
}
void GameLayer::doubleUpMenuItemAction(engine::Object* sender) {
    (void)sender;
}
void GameLayer::backMenuItemAction(engine::Object* sender) {
    (void)sender;
}

ReelSprite* GameLayer::getReelSprite(int reelType) const {
    return reelType >= 1 && reelType <= 5 ? m_pReels[reelType - 1] : nullptr;
}
engine::ParticleSystem* GameLayer::getSuspenseParticle(int reelType) const {
    return reelType == 4 ? m_pSuspenseParticleD : reelType == 5 ? m_pSuspenseParticleE : nullptr;
}
bool GameLayer::isAutoSpinScheduled() const {
    return false;
}
