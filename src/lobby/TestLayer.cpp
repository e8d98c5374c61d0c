/*
 * Builds a start screen with optional language and resolution toggles and an enter button, or
 * passes straight on when there is nothing to choose. init decides whether the screen is needed
 * and onEnter moves on if it was not built. A language choice takes effect at once, while a
 * resolution choice waits in its toggle until enterSplash reads it. The way onward goes through a
 * shared entry object, which has to be set before the layer is entered if a splash is to appear.
 */
#include "lobby/TestLayer.h"

#include "model/AppSetting.h"
#include "model/DataSource.h"

#include "kit/QXLanguageHelper.h"
#include "kit/QXLocalizedString.h"
#include "kit/QXResolution.h"
#include "kit/QXResolutionHelper.h"
#include "kit/TextKeys.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/LabelSystemFont.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemLabel.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/TransitionFade.h"

#include <vector>

namespace {

TestLayer::Entry s_noEntry;
// Points at the do-nothing entry by default, so callers need no null check. An entry set from
// outside must stay alive for as long as it is set here.
TestLayer::Entry* s_entry = &s_noEntry;

// A missing text becomes an empty string, so labels can still be built from it.
std::string textOf(const qorvex::TextKey& key) {
    engine::String* text = qorvex::localizedText(key);
    return text ? text->getString() : std::string();
}

float fontSize() {
    using qorvex::QXResolutionHelper;
    QXResolutionHelper* helper = QXResolutionHelper::sharedResolutionHelper();
    switch (helper->getFitResolutionType()) {
    case qorvex::kQXFitResolution_768x1024:
        return 60.0f;
    case qorvex::kQXFitResolution_320x480:
        return 24.0f;
    default:
        // Other screens divide the size by the fit scale of the 768x1280 art: a scale of 2 gives
        // 30.
        return 60.0f / QXResolutionHelper::getFitContentScale(qorvex::kQXResolution_768x1280);
    }
}

engine::MenuItemLabel* labelItem(const std::string& text, engine::Object* target,
                                 engine::MenuSelector selector) {
    engine::LabelSystemFont* label = engine::LabelSystemFont::create(text, "Arial", fontSize());
    return engine::MenuItemLabel::create(label, target, selector);
}

// The toggle's item of a language; the current one is the starting item.
unsigned int itemOfLanguage(int language) {
    switch (language) {
    case qorvex::kQXLanguageSimplifiedChinese:
        return 1;
    case qorvex::kQXLanguageTraditionalChinese:
        return 2;
    case qorvex::kQXLanguageRussian:
        return 3;
    default:
        return 0;
    }
}

} // namespace

void TestLayer::setEntry(Entry* entry) {
    s_entry = entry ? entry : &s_noEntry;
}

engine::Scene* TestLayer::scene(bool languageTest, bool resolutionTest) {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, but an empty one.
    if (TestLayer* layer = create(languageTest, resolutionTest)) {
        scene->addChild(layer);
    }
    return scene;
}

TestLayer* TestLayer::create(bool languageTest, bool resolutionTest) {
    auto* layer = new TestLayer();
    return engine::autoreleasedIf(layer, layer->init(languageTest, resolutionTest));
}

bool TestLayer::init(bool languageTest, bool resolutionTest) {
    if (!Layer::init()) {
        return false;
    }
    m_bLanguageTest = languageTest;
    m_bResolutionTest = resolutionTest;
    engine::Array* supported = qorvex::QXResolutionHelper::sharedResolutionHelper()->getSupportResolutions();
    // A single resolution leaves nothing to pick, so the resolution test alone does not bring up
    // the screen. With the language test on, the screen is built either way and the resolution
    // toggle appears whenever its own test is on.
    const bool severalResolutions = supported && supported->count() > 1;
    if (languageTest || (resolutionTest && severalResolutions)) {
        createLayerForTest();
    }
    return true;
}

void TestLayer::onEnter() {
    // The move to the splash waits for this point rather than init, because it replaces the
    // running scene.
    Layer::onEnter();
    // Nothing to choose: on to the game as the enter button goes.
    if (!m_bScreenBuilt) {
        enterSplash(nullptr);
    }
}

void TestLayer::createLayerForTest() {
    m_bScreenBuilt = true;
    engine::Director& director = engine::Director::shared();
    const engine::Size visible = director.getVisibleSize();
    const engine::Point origin = director.getVisibleOrigin();

    engine::LabelSystemFont* heading = engine::LabelSystemFont::create(
        textOf(qorvex::TestText::kChooseTestLanguageAndResolution), "Arial", fontSize());
    heading->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // The visible origin is added so that the heading stays 50 below the top of the visible area
    // even when that area does not start at 0.
    heading->setPosition(origin.x + visible.width / 2, origin.y + visible.height - 50.0f);
    addChild(heading);

    std::vector<engine::MenuItem*> items;
    if (m_bLanguageTest) {
        std::vector<engine::MenuItem*> languages;
        for (const qorvex::TextKey* key :
             {&qorvex::TestText::kChooseEnglish, &qorvex::TestText::kChooseChinese,
              &qorvex::TestText::kChooseChineseTraditional, &qorvex::TestText::kChooseRussian}) {
            // The items carry no callback of their own; the toggle that holds them reports the
            // change.
            languages.push_back(labelItem(textOf(*key), nullptr, nullptr));
        }
        m_pLanguageToggle =
            engine::MenuItemToggle::create(this, engine::menuSelector(&TestLayer::switchLanguage), languages);
        m_pLanguageToggle->setSelectedIndex(itemOfLanguage(qorvex::QXLanguageHelper::getCurrentLanguage()));
        items.push_back(m_pLanguageToggle);
    }
    if (m_bResolutionTest) {
        std::vector<engine::MenuItem*> resolutions;
        engine::Array* supported =
            qorvex::QXResolutionHelper::sharedResolutionHelper()->getSupportResolutions();
        const std::string word = textOf(qorvex::TestText::kResolution);
        if (supported) {
            for (engine::Object* item : *supported) {
                auto* resolution = engine::cast<qorvex::QXResolution>(item);
                engine::String* folder =
                    resolution ? qorvex::QXResolution::getDefaultSearchPath(resolution->getResolutionType())
                               : nullptr;
                // An item is added even when the entry is not a resolution or has no folder,
                // because enterSplash uses the toggle's index as an index into the supported list.
                resolutions.push_back(
                    labelItem(word + ":" + (folder ? folder->getString() : std::string()), nullptr, nullptr));
            }
        }
        resolutions.push_back(labelItem(textOf(qorvex::TestText::kResolutionAuto), nullptr, nullptr));
        m_pResolutionToggle = engine::MenuItemToggle::create(
            this, engine::menuSelector(&TestLayer::switchResolution), resolutions);
        // The automatic item comes last and is the starting choice. With three supported
        // resolutions it has index 3, which is outside the list, and enterSplash takes that to
        // mean no restriction.
        m_pResolutionToggle->setSelectedIndex(static_cast<unsigned int>(resolutions.size() - 1));
        items.push_back(m_pResolutionToggle);
    }
    m_pEnterItem =
        labelItem(textOf(qorvex::TestText::kEnterGame), this, engine::menuSelector(&TestLayer::enterSplash));
    items.push_back(m_pEnterItem);

    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->alignItemsVertically();
    addChild(menu);
}

void TestLayer::switchLanguage(engine::Object* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (!toggle) {
        return;
    }
    // Traditional Chinese is the starting value, so item 2 needs no case and any unexpected index
    // ends up there too.
    qorvex::QXLanguageType language = qorvex::kQXLanguageTraditionalChinese;
    switch (toggle->getSelectedIndex()) {
    case 0:
        language = qorvex::kQXLanguageEnglish;
        break;
    case 1:
        language = qorvex::kQXLanguageSimplifiedChinese;
        break;
    case 3:
        language = qorvex::kQXLanguageRussian;
        break;
    default:
        break;
    }
    qorvex::QXLanguageHelper::setCurrentLanguage(language);
    // Cached texts could still be in the former language, so they are dropped after the change.
    // The labels already on this screen are not rebuilt.
    qorvex::QXLocalizedString::releaseCache();
}

void TestLayer::switchResolution(engine::Object*) {}

void TestLayer::switchEditerMode(engine::Object* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    // Only item 1 turns the mode on; any other item, or a sender that is not a toggle, turns it
    // off.
    DataSource::sharedDataSource()->getAppSetting()->setIsEditerModeOn(toggle &&
                                                                       toggle->getSelectedIndex() == 1);
}

void TestLayer::enterSplash(engine::Object*) {
    qorvex::QXResolutionHelper* helper = qorvex::QXResolutionHelper::sharedResolutionHelper();
    engine::Array* supported = helper->getSupportResolutions();
    // When the screen was skipped there is no toggle, so the supported list stays as it is.
    if (m_pResolutionToggle && supported && m_pResolutionToggle->getSelectedIndex() < supported->count()) {
        // Holds the chosen resolution while the list it came from is replaced by one with a single
        // entry.
        engine::Ref<engine::Object> chosen(supported->objectAtIndex(m_pResolutionToggle->getSelectedIndex()));
        engine::Array* only = engine::Array::create();
        only->addObject(chosen);
        helper->setSupportResolutions(only);
        // The fit is redone before the splash scene is requested below, so that the scene is built
        // for the chosen resolution.
        s_entry->fitResolution();
    }
    // The default entry returns no scene, and the current one then stays on screen.
    if (engine::Scene* splash = s_entry->splashScene()) {
        engine::Director::shared().replaceScene(engine::TransitionFade::create(kFadeSeconds, splash));
    }
}
