// The featured-game popup's skin: the install caption and the description for a unit, the
// popup built on the kit's base with the game's popup tag, and a forged caption text.
#include "ScreenStage.h"

#include "lobby/FeatureAlert.h"

#include "ui/QXLabelBMFont.h"

#include "platform/QXAdUnit.h"

#include "kit/QXLocalizedString.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/runtime/LabelSystemFont.h"
#include "engine/runtime/MenuItem.h"

namespace {

class FeatureAlertTest : public screentest::ScreenStage {
protected:
    static qorvex::QXAdUnit* unitWith(float points) {
        qorvex::QXAdUnit* unit = qorvex::QXAdUnit::create();
        unit->setAppNameEn(engine::String::create("Harbor Tiles"));
        unit->setAppNameZh(engine::String::create("Harbor Tiles ZH"));
        unit->setPoints(points);
        return unit;
    }
    static std::string captionOf(FeatureAlert* alert) {
        auto* label =
            dynamic_cast<QXLabelBMFont*>(alert->getInstallItem()->getChildByTag(FeatureAlert::kCaptionTag));
        return label ? label->getString() : "<none>";
    }
    static std::string descriptionOf(FeatureAlert* alert) {
        auto* label = dynamic_cast<engine::LabelSystemFont*>(alert->getDescription());
        return label ? label->getString() : "<none>";
    }
};

} // namespace

// The caption tests the whole points, the description the points as they are.
TEST_F(FeatureAlertTest, CaptionAndDescriptionFollowTheUnitsPoints) {
    struct Case {
        float points;
        const char* caption;
        const char* description;
    };
    const Case cases[] = {
        {3.0f, "Get 3 Coins", "Install Harbor Tiles and get 3 coins!"},
        {0.5f, "Play Now", "Install Harbor Tiles and get 0 coins!"},
        {0.0f, "Play Now", "Install and play\nHarbor Tiles!"},
    };
    for (const Case& c : cases) {
        qorvex::QXAdUnit* unit = unitWith(c.points);
        EXPECT_EQ(FeatureAlert::installCaption(unit), c.caption) << c.points;
        EXPECT_EQ(FeatureAlert::descriptionText(unit), c.description) << c.points;
    }
    EXPECT_EQ(FeatureAlert::installCaption(nullptr), "Play Now");
    EXPECT_EQ(FeatureAlert::descriptionText(nullptr), "");
}

TEST_F(FeatureAlertTest, ThePopupIsBuiltOnTheKitsBaseForAUnit) {
    FeatureAlert* alert = FeatureAlert::create();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag(), 256);
    ASSERT_NE(alert->getInstallItem(), nullptr);
    EXPECT_EQ(captionOf(alert), "Play Now");
    EXPECT_EQ(descriptionOf(alert), "");

    alert->reload(unitWith(3.0f));
    ASSERT_NE(alert->getUnit(), nullptr);
    EXPECT_EQ(captionOf(alert), "Get 3 Coins");
    EXPECT_EQ(descriptionOf(alert), "Install Harbor Tiles and get 3 coins!");
    alert->showInNode(m_pScene);
    stepSeconds(1.0f);
    EXPECT_EQ(alert->getParent(), m_pScene);
}

// A translated caption asking for a text instead of the points is shown as it stands.
TEST_F(FeatureAlertTest, AForgedCaptionIsNotUsedAsAFormat) {
    engine::Dictionary* table =
        qorvex::QXLocalizedString::sharedInstance()->loadLocalziedStringFile("GameText");
    ASSERT_NE(table, nullptr);
    table->setObject(engine::String::create("Get %s %s coins"), "FeatureAlert.GetCoins");
    EXPECT_EQ(FeatureAlert::installCaption(unitWith(3.0f)), "Get %s %s coins");
}
