#include "game/LevelUpAlert.h"

LevelUpAlert* LevelUpAlert::create() {
    return nullptr;
}

bool LevelUpAlert::initWithBackgroundNode(engine::Node* picture) {
    return AlertBase::initWithBackgroundNode(picture);
}
void LevelUpAlert::load() {}
void LevelUpAlert::unload() {}
bool LevelUpAlert::createView() {
    return AlertBase::createView();
}
void LevelUpAlert::onEnterTransitionDidFinish() {
    AlertBase::onEnterTransitionDidFinish();
}
void LevelUpAlert::showActionDone() {
    AlertBase::showActionDone();
}
void LevelUpAlert::dismiss(bool animated) {
    AlertBase::dismiss(animated);
}
void LevelUpAlert::okMenuItemAction(engine::Object*) {}
void LevelUpAlert::playMenuItemAction(engine::Object*) {}
void LevelUpAlert::laterMenuItemAction(engine::Object*) {}
void LevelUpAlert::createParticle() {}
void LevelUpAlert::removeParticle(engine::Node*) {}
void LevelUpAlert::runCoinsAction() {}
void LevelUpAlert::createCoinSpriteAction() {}
void LevelUpAlert::removeSprite(engine::Node*) {}
void LevelUpAlert::payLevelBonus() {}
