#include "store/StoreAlert.h"

StoreAlert* StoreAlert::create(int tab, int source) {
    (void)tab;
    (void)source;
    return nullptr;
}

bool StoreAlert::initWithBackgroundNode(engine::Node* picture, int tab, int source) {
    (void)tab;
    m_nSource = source;
    return AlertBase::initWithBackgroundNode(picture);
}
void StoreAlert::load() {}
void StoreAlert::unload() {}
bool StoreAlert::createView() {
    return AlertBase::createView();
}
void StoreAlert::onEnter() {
    AlertBase::onEnter();
}
void StoreAlert::onExit() {
    AlertBase::onExit();
}
void StoreAlert::switchTab(int tab) {
    m_nCurrentTab = tab;
}
void StoreAlert::coinsTabMenuItemAction(engine::Object*) {}
void StoreAlert::boostersTabMenuItemAction(engine::Object*) {}
void StoreAlert::gemsTabMenuItemAction(engine::Object*) {}
void StoreAlert::switchBoostersTab(int boostersType) {
    m_nCurrentBoostersType = boostersType;
}
void StoreAlert::boostersSubTabMenuItemAction(engine::Object*) {}
void StoreAlert::coinsMenuItemAction(engine::Object*) {}
void StoreAlert::gemsMenuItemAction(engine::Object*) {}
void StoreAlert::boosterMenuItemAction(engine::Object*) {}
void StoreAlert::closeMenuItemAction(engine::Object*) {}
std::string StoreAlert::getEventIDSuffix() const {
    return std::string();
}
void StoreAlert::eventShowStore() {}
void StoreAlert::eventClidkProduct(IAPProduct*) {}
void StoreAlert::eventPaySuccess(IAPProduct*) {}
void StoreAlert::notificationDidPurchaseProduct(engine::Object*) {}
engine::Node* StoreAlert::getBoosterPackNode(int) const {
    return nullptr;
}
engine::MenuItem* StoreAlert::createTabMenuItem(const char*, const char*, engine::MenuSelector) {
    return nullptr;
}
void StoreAlert::createCoinsNode() {}
void StoreAlert::createGemsNode() {}
void StoreAlert::createBoostersNode() {}
engine::Node* StoreAlert::createProductsNode(bool) {
    return nullptr;
}
engine::Node* StoreAlert::createBoostersSubNode(int) {
    return nullptr;
}
void StoreAlert::showOnly(engine::Node*) {}
