#pragma once

#include "engine/runtime/Layer.h"
#include "engine/runtime/MenuItemToggle.h"

namespace engine {
class Scene;
}

// The developer start screen: a tester picks the language and the screen resolution, then
// enters the game (the splash). It runs in place of the splash only when a developer switch
// of the build settings is set.
class TestLayer : public engine::Layer {
public:
    // The way on to the game, from the app: fitting the screen again and the splash scene.
    class Entry {
    public:
        virtual ~Entry() = default;
        virtual void fitResolution() {}
        virtual engine::Scene* splashScene() { return nullptr; }
    };
    // Not owned; null restores the entry that goes nowhere.
    static void setEntry(Entry* entry);

    static engine::Scene* scene(bool languageTest, bool resolutionTest);
    // Null on failure.
    static TestLayer* create(bool languageTest, bool resolutionTest);
    using engine::Layer::init;
    virtual bool init(bool languageTest, bool resolutionTest);
    void onEnter() override;

    void switchLanguage(engine::Object* sender);
    // The choice is read when the game is entered.
    void switchResolution(engine::Object* sender);
    void switchEditerMode(engine::Object* sender);
    void enterSplash(engine::Object* sender);

    // Whether the screen was built (false: it goes straight on to the splash).
    bool isScreenBuilt() const { return m_bScreenBuilt; }
    engine::MenuItemToggle* getLanguageToggle() const { return m_pLanguageToggle; }
    engine::MenuItemToggle* getResolutionToggle() const { return m_pResolutionToggle; }
    engine::MenuItem* getEnterItem() const { return m_pEnterItem; }

    static constexpr float kFadeSeconds = 0.5f;

protected:
    TestLayer() = default;

private:
    void createLayerForTest();

    bool m_bLanguageTest = false;
    bool m_bResolutionTest = false;
    bool m_bScreenBuilt = false;
    engine::Ref<engine::MenuItemToggle> m_pLanguageToggle;
    engine::Ref<engine::MenuItemToggle> m_pResolutionToggle;
    engine::Ref<engine::MenuItem> m_pEnterItem;
};
