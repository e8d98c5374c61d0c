#include "store/OutOfCoinsAlert.h"

OutOfCoinsAlert* OutOfCoinsAlert::create(int source) {
    (void)source;
    return nullptr;
}
bool OutOfCoinsAlert::initWithBackgroundNode(engine::Node* picture, int source) {
    m_nSource = source;
    return AlertBase::initWithBackgroundNode(picture);
}
void OutOfCoinsAlert::load() {}
void OutOfCoinsAlert::unload() {}
bool OutOfCoinsAlert::createView() {
    return AlertBase::createView();
}
void OutOfCoinsAlert::onEnter() {
    AlertBase::onEnter();
}
void OutOfCoinsAlert::onExit() {
    AlertBase::onExit();
}
void OutOfCoinsAlert::closeMenuItemAction(engine::Object*) {}
void OutOfCoinsAlert::buyMenuItemAction(engine::Object*) {}
void OutOfCoinsAlert::notificationDidPurchaseProduct(engine::Object*) {}
void OutOfCoinsAlert::notificationDidUpdateAllLocalizedPrice(engine::Object*) {}
const char* OutOfCoinsAlert::sourceKey(int) {
    return "";
}
