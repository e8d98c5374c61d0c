#pragma once

#include "platform/QXAdAlertBase.h"

#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Menu.h"

#include <string>

// The game's skin of the featured-game popup: its background, title, icon place, install
// and close buttons and the description of the game shown.
class FeatureAlert : public qorvex::QXAdAlertBase {
public:
    // Null on failure.
    static FeatureAlert* create();
    ~FeatureAlert() override;

    bool init() override;
    void load();
    void unload();

    engine::Sprite* getBGSprite() override;
    engine::Size getIconSize() override;
    engine::Point getIconPosition() override;
    engine::MenuItem* getInstallMenuItem() override;
    engine::MenuItem* getCloseMenuItem() override;
    engine::Node* getDescriptionNode() override;
    engine::Node* getLoadingIconSprite() override;
    // Every popup of the game carries this tag.
    int alertTag() override { return 256; }

    // The install caption and the description for a unit (null: none).
    static std::string installCaption(const qorvex::QXAdUnit* unit);
    static std::string descriptionText(const qorvex::QXAdUnit* unit);

    static constexpr int kCaptionTag = 1;

protected:
    FeatureAlert();
};
