#include "game/GameTopHubLayer.h"

#include "game/CoinsNode.h"
#include "game/LevelNode.h"

GameTopHubLayer* GameTopHubLayer::create() {
    GameTopHubLayer* layer = new GameTopHubLayer();
    return engine::autoreleasedIf(layer, layer->init());
}

bool GameTopHubLayer::init() {
    return engine::Layer::init();
}

void GameTopHubLayer::updateWithStatus(int status, bool autoOrFree) {
    (void)status;
    (void)autoOrFree;
}

void GameTopHubLayer::updateMoneyLabel() {}

void GameTopHubLayer::updateLevelLabel() {}

void GameTopHubLayer::updateLevelProgerss() {}

engine::Point GameTopHubLayer::getExpParticleEndPoint() const {
    return engine::Point(0, 0);
}
