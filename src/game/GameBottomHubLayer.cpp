#include "game/GameBottomHubLayer.h"

#include "game/SpinButton.h"

GameBottomHubLayer* GameBottomHubLayer::create() {
    GameBottomHubLayer* layer = new GameBottomHubLayer();
    return engine::autoreleasedIf(layer, layer->init());
}

bool GameBottomHubLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    m_pSpinButton = SpinButton::create();
    addChild(m_pSpinButton);
    return true;
}

void GameBottomHubLayer::onEnter() {
    engine::Layer::onEnter();
}

void GameBottomHubLayer::onExit() {
    engine::Layer::onExit();
}

void GameBottomHubLayer::updateTotalBetLabel(bool animated) {
    (void)animated;
}

void GameBottomHubLayer::updateWinLabel(bool animated) {
    (void)animated;
}

void GameBottomHubLayer::updateFreeOrAutoSpinState() {}

void GameBottomHubLayer::updateWithStatus(int status, bool autoOrFree) {
    (void)status;
    (void)autoOrFree;
}

void GameBottomHubLayer::useBoosters(engine::Object* object) {
    (void)object;
}
