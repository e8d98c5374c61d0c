#pragma once

#include "platform/GameSound.h"
#include "ui/QXAdLayer.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Selectors.h"

#include <string>

namespace engine {
class Scene;
}

// The base of every full-screen layer and every popup. It holds:
// - a background container at z -10 (made by `init`) holding the background picture, scaled
//   for the screen; the board takes the container's size, with its origin at the lower left
//   corner;
// - the board menu at (0, 0), z 10, made once by `createView`;
// - the board it took the back key from (`setLastKeypadDelegate`).
//
// A subclass's create function constructs it, runs `init`, then `load()` (its sprite sheets),
// then `createView()` (which calls this class's first), and hands it out autoreleased;
// `unload()` removes the sheets again.
class LayerBoard : public qorvex::QXAdLayer {
public:
    ~LayerBoard() override;
    bool init() override;

    void willChangeToAdUI() override {}
    void willChangeToNormalUI() override {}

    // The container (not the picture).
    virtual engine::Node* getBackgroundNode() const { return m_pBackgroundNode; }
    // Shows the picture in the container, scaled by the
    // background content scale; the container and the board take the scaled size. The same
    // picture again changes nothing; null removes the old picture and keeps the sizes.
    virtual void setBackgroundNode(engine::Node* picture);
    virtual bool getLayerCreated() const { return m_bLayerCreated; }
    virtual engine::Size getWinSize() const;
    virtual LayerBoard* getLastKeypadDelegate() const { return m_pLastKeypadDelegate; }
    // The board takes the back key from `board` (which is not retained); null only forgets it.
    virtual void setLastKeypadDelegate(LayerBoard* board);
    virtual void load() {}
    virtual void unload() {}
    // Makes the board menu; later calls return true and change nothing.
    virtual bool createView();

    // The menu of the board's buttons; null before `createView`.
    engine::Menu* getBoardMenu() const { return m_pBoardMenu; }
    const engine::Size& getSize() const { return m_size; }
    void setSize(const engine::Size& size) { m_size = size; }

    // Observing the notification centre by name; `object` filters the sender.
    void addNotification(engine::ObjectSelector selector, const std::string& name, engine::Object* object);
    void removeNotification(const std::string& name);

    // Sound, through GameSound.
    void preloadBackground(SoundBackground background);
    void playBackground(SoundBackground background, bool loop);
    void stopBackground();
    void playLastBackgroundSound();
    void fadeToBackground(SoundBackground background, float volume);
    void preloadEffect(SoundEffect effect);
    void unloadEffect(SoundEffect effect);
    // The effect's id; 0 when nothing played (effects switched off).
    unsigned int playEffect(SoundEffect effect, bool loop);
    void stopEffect(unsigned int effectId);
    // Plays the effect once after `delay` seconds (an action on the board).
    void delayPlayEffect(SoundEffect effect, float delay);
    // Plays the effect under "SoundEffect" of a dictionary; anything else is ignored.
    void delayPlayEffectCallBack(engine::Object* object);

    // Scene changes through the director: replace and pop with a 0.5 s fade; push as given.
    void replaseScene(engine::Scene* scene);
    void pushScene(engine::Scene* scene);
    void popScene();

    // Sprite sheets by key (a path without extension): "<key>.plist" with its texture.
    static void loadTextureForKey(const std::string& key);
    // Removes the frames of "<key>.plist" when the list exists, and the texture
    // "<key>.pvr.ccz" in any case.
    static void unloadTextureForKey(const std::string& key);
    // Removes "<key>.png", the page of a bitmap font.
    static void unloadFontTextureForKey(const std::string& key);

    static constexpr int kBackgroundZOrder = -10;
    static constexpr int kBoardMenuZOrder = 10;
    static constexpr float kSceneFadeSeconds = 0.5f;

protected:
    LayerBoard() = default;

private:
    // An empty container at z -10, centred on its own (still empty) size.
    void makeBackgroundNode();

    engine::Ref<engine::Node> m_pBackgroundPicture;
    engine::Ref<engine::Node> m_pBackgroundNode;
    bool m_bLayerCreated = false;
    engine::Size m_size;
    engine::Ref<engine::Menu> m_pBoardMenu;
    LayerBoard* m_pLastKeypadDelegate = nullptr;
};
