// The developer start screen: when it shows, its language and resolution toggles, the way
// on to the game, and the launch that runs it in place of the splash when a switch is set.
#include "ScreenStage.h"

#include "lobby/TestLayer.h"

#include "app/GameApplication.h"
#include "app/SplashLayer.h"

#include "kit/QXResolution.h"

#include "engine/base/Array.h"
#include "engine/runtime/TransitionFade.h"

namespace {

// Takes the place of the app's side of the screen: it counts the calls and hands back an empty
// scene, so that leaving the screen needs no real splash.
class RecordingEntry : public TestLayer::Entry {
public:
    void fitResolution() override { ++fits; }
    engine::Scene* splashScene() override {
        ++splashes;
        return engine::Scene::create();
    }
    // Both counters run on through a whole test, so later checks include the calls of earlier
    // layers.
    int fits = 0;
    int splashes = 0;
};

class TestLayerTest : public screentest::ScreenStage {
protected:
    void SetUp() override {
        ScreenStage::SetUp();
        // Hands over the address of a member, so the entry lives only as long as this fixture.
        TestLayer::setEntry(&m_entry);
    }
    void TearDown() override {
        // Connects the game's areas again before the base tear-down, since m_entry is destroyed
        // with the fixture soon after.
        GameStart::connectAreas();
        ScreenStage::TearDown();
    }
    static qorvex::QXResolutionHelper* resolutions() {
        return qorvex::QXResolutionHelper::sharedResolutionHelper();
    }
    // Replaces the whole list. The order counts: item i of the resolution toggle stands for entry
    // i here, and "Automatic" follows after the last.
    static void support(std::initializer_list<qorvex::QXResolutionType> types) {
        engine::Array* list = engine::Array::create();
        for (qorvex::QXResolutionType type : types) {
            list->addObject(qorvex::QXResolution::create(type));
        }
        resolutions()->setSupportResolutions(list);
    }
    // The layer has either built its screen or gone on to the splash by the time addChild returns,
    // so tests check it without stepping a frame.
    TestLayer* show(bool language, bool resolution) {
        TestLayer* layer = TestLayer::create(language, resolution);
        EXPECT_NE(layer, nullptr);
        m_pScene->addChild(layer);
        return layer;
    }
    RecordingEntry m_entry;
};

} // namespace

TEST_F(TestLayerTest, TheScreenShowsOnlyWhenThereIsSomethingToChoose) {
    support({qorvex::kQXResolution_480x800});
    // The resolution choice is asked for, but one supported resolution leaves nothing to choose.
    TestLayer* skipped = show(false, true);
    EXPECT_FALSE(skipped->isScreenBuilt());
    EXPECT_EQ(m_entry.splashes, 1) << "straight on to the splash";
    EXPECT_EQ(m_entry.fits, 0);

    TestLayer* language = show(true, true);
    EXPECT_TRUE(language->isScreenBuilt());
    // The single resolution plus "Automatic".
    EXPECT_EQ(language->getResolutionToggle()->getSubItems().size(), 2u);
    support({qorvex::kQXResolution_480x800, qorvex::kQXResolution_768x1280});
    EXPECT_TRUE(show(false, true)->isScreenBuilt());
    // Still the one splash of the skipped layer: neither built screen moved on by itself.
    EXPECT_EQ(m_entry.splashes, 1);
}

TEST_F(TestLayerTest, TheLanguageToggleStartsOnTheCurrentLanguageAndSetsEachLanguage) {
    TestLayer* layer = show(true, false);
    engine::MenuItemToggle* toggle = layer->getLanguageToggle();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(layer->getResolutionToggle(), nullptr);
    ASSERT_EQ(toggle->getSubItems().size(), 4u);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    const qorvex::QXLanguageType expected[4] = {
        qorvex::kQXLanguageEnglish, qorvex::kQXLanguageSimplifiedChinese,
        qorvex::kQXLanguageTraditionalChinese, qorvex::kQXLanguageRussian};
    // Starts at 1 because English, item 0, is already current and would prove nothing; ending on 0
    // checks the way back.
    for (unsigned int item : {1u, 2u, 3u, 0u}) {
        toggle->setSelectedIndex(item);
        // Selecting an item from code is followed by a direct call of the handler, with the toggle
        // as its sender.
        layer->switchLanguage(toggle);
        EXPECT_EQ(qorvex::QXLanguageHelper::getCurrentLanguage(), expected[item]) << item;
    }
    // Set from outside the toggle, so a new layer must look up the current language instead of
    // starting on item 0.
    qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageRussian);
    EXPECT_EQ(show(true, false)->getLanguageToggle()->getSelectedIndex(), 3u);
}

// "Automatic" keeps every supported resolution and its fit; a chosen one becomes the only
// one, and the screen is fitted again before the splash.
TEST_F(TestLayerTest, EnteringTheGameKeepsOrNarrowsTheResolutions) {
    support({qorvex::kQXResolution_480x800, qorvex::kQXResolution_768x1280, qorvex::kQXResolution_480x854});
    TestLayer* automatic = show(false, true);
    engine::MenuItemToggle* toggle = automatic->getResolutionToggle();
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->getSubItems().size(), 4u);
    // Three resolutions take items 0 to 2, so index 3 is "Automatic", the initial choice.
    EXPECT_EQ(toggle->getSelectedIndex(), 3u);
    automatic->enterSplash(nullptr);
    EXPECT_EQ(resolutions()->getSupportResolutions()->count(), 3u);
    EXPECT_EQ(m_entry.fits, 0);
    EXPECT_EQ(m_entry.splashes, 1);

    TestLayer* chosen = show(false, true);
    // Item 1 is the second resolution passed to support(), 768x1280. The list is still complete
    // here because the automatic layer left it alone.
    chosen->getResolutionToggle()->setSelectedIndex(1);
    chosen->enterSplash(nullptr);
    ASSERT_EQ(resolutions()->getSupportResolutions()->count(), 1u);
    EXPECT_EQ(engine::cast<qorvex::QXResolution>(resolutions()->getSupportResolutions()->objectAtIndex(0))
                  ->getResolutionType(),
              qorvex::kQXResolution_768x1280);
    EXPECT_EQ(m_entry.fits, 1);

    // Without a resolution toggle the list stays at the one entry chosen before and no new fit
    // follows, so fits remains 1 while splashes reaches 3.
    TestLayer* languageOnly = show(true, false);
    languageOnly->enterSplash(nullptr);
    EXPECT_EQ(resolutions()->getSupportResolutions()->count(), 1u);
    EXPECT_EQ(m_entry.fits, 1);
    EXPECT_EQ(m_entry.splashes, 3);
}

// The launch runs the test screen instead of the splash only while a switch is set.
TEST_F(TestLayerTest, TheLaunchRunsTheScreenWhenADeveloperSwitchIsSet) {
    struct Case {
        bool language;
        bool resolution;
        bool testScreen;
    };
    // The case with the switch set runs first, so the second also shows that its screen does not
    // carry over to the next launch.
    const Case cases[] = {{true, false, true}, {false, false, false}};
    for (const Case& c : cases) {
        // Drops the scene of the stage or of the previous case, so the running scene found below
        // comes from this launch.
        director().reset();
        // These settings are shared by the whole process; the stage's tear-down restores their
        // defaults.
        qorvex::BuildSettings::current().developerLanguageTest = c.language;
        qorvex::BuildSettings::current().developerResolutionTest = c.resolution;
        GameApplication application;
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        director().stepFrame(testsupport::InputDriver::kFrame);
        engine::Scene* scene = director().getRunningScene();
        ASSERT_NE(scene, nullptr);
        bool hasTestLayer = false;
        // Looks at the scene's direct children only, so a test layer nested deeper would not
        // count.
        for (engine::Node* child : scene->getChildren()) {
            hasTestLayer = hasTestLayer || dynamic_cast<TestLayer*>(child) != nullptr;
        }
        EXPECT_EQ(hasTestLayer, c.testScreen) << c.language;
        EXPECT_EQ(application.isDeveloperSwitchA(), c.language);
    }
}
