#include "game/PayTableAlert.h"

PayTableAlert* PayTableAlert::create() {
    return nullptr;
}

bool PayTableAlert::initWithBackgroundNode(engine::Node* picture) {
    return AlertBase::initWithBackgroundNode(picture);
}
void PayTableAlert::load() {}
void PayTableAlert::unload() {}
bool PayTableAlert::createView() {
    return AlertBase::createView();
}
void PayTableAlert::dismiss(bool animated) {
    AlertBase::dismiss(animated);
}
void PayTableAlert::closeMenuItemAction(engine::Object*) {}
void PayTableAlert::scrollPageLayerDidScrollToPage(qorvex::QXScrollPageLayer*, int) {}
bool PayTableAlert::replaceNodeWithDynamicTexture(engine::Node*) {
    return false;
}

engine::Sprite* PayTableAlert::getPageDot(int index) const {
    return index >= 0 && index < kPageCount ? m_pPageDots[index] : nullptr;
}
