#include "bonus/DoubleUpFailAlert.h"

DoubleUpFailAlert* DoubleUpFailAlert::create() {
    return nullptr;
}
bool DoubleUpFailAlert::initWithBackgroundNode(engine::Node* picture) {
    return AlertBase::initWithBackgroundNode(picture);
}
void DoubleUpFailAlert::load() {}
void DoubleUpFailAlert::unload() {}
bool DoubleUpFailAlert::createView() {
    return AlertBase::createView();
}
void DoubleUpFailAlert::closeMenuItemAction(engine::Object*) {}
void DoubleUpFailAlert::tryAgainMenuItemAction(engine::Object*) {}
void DoubleUpFailAlert::keyBackClicked() {}
int DoubleUpFailAlert::retryPriceFor(long long, float) {
    return 1;
}
