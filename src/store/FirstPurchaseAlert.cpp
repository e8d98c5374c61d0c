#include "store/FirstPurchaseAlert.h"

FirstPurchaseAlert* FirstPurchaseAlert::create(int source) {
    (void)source;
    return nullptr;
}
bool FirstPurchaseAlert::initWithBackgroundNode(engine::Node* picture, int source) {
    m_nSource = source;
    return AlertBase::initWithBackgroundNode(picture);
}
void FirstPurchaseAlert::load() {}
void FirstPurchaseAlert::unload() {}
bool FirstPurchaseAlert::createView() {
    return AlertBase::createView();
}
void FirstPurchaseAlert::onEnter() {
    AlertBase::onEnter();
}
void FirstPurchaseAlert::onExit() {
    AlertBase::onExit();
}
void FirstPurchaseAlert::closeMenuItemAction(engine::Object*) {}
void FirstPurchaseAlert::buyMenuItemAction(engine::Object*) {}
void FirstPurchaseAlert::notificationDidPurchaseProduct(engine::Object*) {}
void FirstPurchaseAlert::notificationDidUpdateAllLocalizedPrice(engine::Object*) {}
const char* FirstPurchaseAlert::sourceKey(int) {
    return "";
}
void FirstPurchaseAlert::update(float) {}
