#include "lobby/SettingsAlert.h"

#include "engine/runtime/Sprite.h"

SettingsAlert* SettingsAlert::create() {
    auto* alert = new SettingsAlert();
    engine::Sprite* picture = engine::Sprite::create("Common/AlertBg_2.pvr.ccz");
    if (!alert->initWithBackgroundNode(picture ? picture : engine::Sprite::create())) {
        alert->release();
        return nullptr;
    }
    alert->load();
    if (!alert->createView()) {
        alert->release();
        return nullptr;
    }
    return engine::autoreleased(alert);
}

void SettingsAlert::load() {}
void SettingsAlert::unload() {}

bool SettingsAlert::createView() {
    AlertBase::createView();
    setAnimationType(kAlertAnimationPop);
    return true;
}

void SettingsAlert::closeMenuItemAction(engine::Object*) {
    dismiss(true);
}
void SettingsAlert::musicSwitchButtonAction(engine::Object*) {}
void SettingsAlert::soundsSwitchButtonAction(engine::Object*) {}
void SettingsAlert::noticeSwitchButtonAction(engine::Object*) {}
void SettingsAlert::rateMenuItemAction(engine::Object*) {}
void SettingsAlert::supportMenuItemAction(engine::Object*) {}
void SettingsAlert::termsOfUseMenuItemAction(engine::Object*) {}
void SettingsAlert::privacyPolicyMenuItemAction(engine::Object*) {}
void SettingsAlert::privacyOptionsMenuItemAction(engine::Object*) {}
