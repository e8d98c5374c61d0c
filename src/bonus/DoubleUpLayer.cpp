#include "bonus/DoubleUpLayer.h"

#include "bonus/CardNode.h"

#include "engine/runtime/Scene.h"

engine::Scene* DoubleUpLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (DoubleUpLayer* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}
DoubleUpLayer* DoubleUpLayer::create() {
    return nullptr;
}
DoubleUpLayer::~DoubleUpLayer() = default;
bool DoubleUpLayer::init() {
    return LayerBoard::init();
}
void DoubleUpLayer::load() {}
void DoubleUpLayer::unload() {}
bool DoubleUpLayer::createView() {
    return LayerBoard::createView();
}
void DoubleUpLayer::onEnter() {
    LayerBoard::onEnter();
}
void DoubleUpLayer::onExit() {
    LayerBoard::onExit();
}
void DoubleUpLayer::onEnterTransitionDidFinish() {
    LayerBoard::onEnterTransitionDidFinish();
}
void DoubleUpLayer::notificationUpdateGems(engine::Object*) {}
void DoubleUpLayer::betMenuItemAction(engine::Object*) {}
void DoubleUpLayer::overturnCard(engine::Node*, CardNode* card) {
    card->overturn();
}
void DoubleUpLayer::overturnCardDone(engine::Node*) {}
void DoubleUpLayer::showFailAlert() {}
void DoubleUpLayer::cashMenuItemAction(engine::Object*) {}
void DoubleUpLayer::closeMenuItemAction(engine::Object*) {}
void DoubleUpLayer::gemsMenuItemAction(engine::Object*) {}
void DoubleUpLayer::keyBackClicked() {}
void DoubleUpLayer::dismissLayer() {}
void DoubleUpLayer::cancel() {}
void DoubleUpLayer::tryAgain() {}
void DoubleUpLayer::animatedLabelDidUpdated(AnimateLabel*) {}
MenuItemSpriteExt* DoubleUpLayer::getPickButton(int cardType) const {
    return cardType >= 1 && cardType <= 6 ? m_pPickButtons[cardType - 1] : nullptr;
}
void DoubleUpLayer::setButtonsEnabled(bool) {}
void DoubleUpLayer::leave(engine::Object*, const char*) {}
void DoubleUpLayer::showWin(long long, bool) {}
