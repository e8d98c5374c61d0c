#include "store/BoostersAlert.h"

BoostersAlert* BoostersAlert::create() {
    return nullptr;
}
bool BoostersAlert::initWithBackgroundNode(engine::Node* picture) {
    return AlertBase::initWithBackgroundNode(picture);
}
void BoostersAlert::load() {}
void BoostersAlert::unload() {}
bool BoostersAlert::createView() {
    return AlertBase::createView();
}
void BoostersAlert::onEnter() {
    AlertBase::onEnter();
}
void BoostersAlert::onExit() {
    AlertBase::onExit();
}
void BoostersAlert::closeMenuItemAction(engine::Object*) {}
void BoostersAlert::addBoostersMenuItemAction(engine::Object*) {}
void BoostersAlert::boostersMenuItemAction(engine::Object*) {}
void BoostersAlert::useMenuItemAction(engine::Object*) {}
void BoostersAlert::buyMenuItemAction(engine::Object*) {}
void BoostersAlert::updateBoostersInfo(int) {}
void BoostersAlert::notificationUpdateBoosters(engine::Object*) {}
engine::MenuItem* BoostersAlert::createBuyMenuItem() {
    return nullptr;
}
BoostersToggleMenuItem* BoostersAlert::getSwitch(int) const {
    return nullptr;
}
engine::MenuItem* BoostersAlert::getBuyButton(int) const {
    return nullptr;
}
QXLabelSpriteFrame* BoostersAlert::getCountLabel(int) const {
    return nullptr;
}
void BoostersAlert::openStore(int) {}
