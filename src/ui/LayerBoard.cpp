/*
 * Gives screens their common parts: a scaled background, a button menu, back-key handover,
 * notifications, sound and scene changes. The background container is made on first need and then
 * reused, while pictures are swapped inside it and set the board's size. Sound calls go to one
 * shared object and scene calls to the director, so their effects reach beyond the board.
 */
#include "ui/LayerBoard.h"

#include "kit/QXResolutionHelper.h"

#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Integer.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"
#include "engine/runtime/TransitionFade.h"

namespace {

const char* const kSoundEffectKey = "SoundEffect";

// Nothing in this class stops a sound when a board is destroyed, so music goes on until it is
// stopped or replaced.
GameSound* sound() {
    return GameSound::sharedGameSound();
}

} // namespace

LayerBoard::~LayerBoard() {
    // An observer must not outlive itself in the centre.
    engine::NotificationCenter::shared().removeAllObservers(this);
}

bool LayerBoard::init() {
    if (!QXAdLayer::init()) {
        return false;
    }
    makeBackgroundNode();
    return true;
}

// Both `init` and `setBackgroundNode` call this, and the check keeps them to one container.
void LayerBoard::makeBackgroundNode() {
    if (!m_pBackgroundNode) {
        engine::Node* container = engine::Node::create();
        container->ignoreAnchorPointForPosition(false);
        container->setAnchorPoint(engine::Point(0.5f, 0.5f));
        const engine::Size size = container->getContentSize();
        container->setPosition(size.width / 2, size.height / 2);
        // Fading the container therefore fades the picture in it too.
        container->setCascadeOpacityEnabled(true);
        m_pBackgroundNode = container;
        addChild(container, kBackgroundZOrder);
    }
}

void LayerBoard::setBackgroundNode(engine::Node* picture) {
    makeBackgroundNode();
    // Leaving here keeps a picture that is already a child from being added a second time.
    if (picture == m_pBackgroundPicture) {
        return;
    }
    // The local reference keeps the old picture alive after the member lets go of it, until it has
    // left its parent.
    engine::Ref<engine::Node> old = m_pBackgroundPicture;
    m_pBackgroundPicture = picture;
    if (old) {
        old->removeFromParentAndCleanup(true);
    }
    if (!picture) {
        return;
    }
    // A 1000 x 600 picture at scale 0.5 becomes 500 x 300. Picture and container are then both
    // centred at (250, 150), which puts their lower left corners on the board's origin.
    const float scale = qorvex::QXResolutionHelper::getBackgroundContentScale();
    const engine::Size size = picture->getContentSize();
    const engine::Size scaled(size.width * scale, size.height * scale);
    picture->setScale(scale);
    picture->ignoreAnchorPointForPosition(false);
    picture->setAnchorPoint(engine::Point(0.5f, 0.5f));
    picture->setPosition(scaled.width / 2, scaled.height / 2);
    m_pBackgroundNode->addChild(picture, kBackgroundZOrder);
    picture->setCascadeOpacityEnabled(true);
    m_pBackgroundNode->setContentSize(scaled);
    setContentSize(scaled);
    m_pBackgroundNode->setPosition(scaled.width / 2, scaled.height / 2);
}

engine::Size LayerBoard::getWinSize() const {
    return engine::Director::shared().getWinSize();
}

// The other board stops listening before this one starts, so the pair does not share the key. The
// pointer is plain and must not be used once that board is gone.
void LayerBoard::setLastKeypadDelegate(LayerBoard* board) {
    m_pLastKeypadDelegate = board;
    if (board) {
        board->setKeypadEnabled(false);
        setKeypadEnabled(true);
    }
}

bool LayerBoard::createView() {
    // The result is true on first and later calls alike, so a subclass that adds its views once
    // has to read `getLayerCreated` before calling this.
    if (m_bLayerCreated) {
        return true;
    }
    m_bLayerCreated = true;
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, buttons are placed in the board's own coordinates.
    menu->setAnchorPoint(engine::Point(0.0f, 0.0f));
    menu->setPosition(0.0f, 0.0f);
    m_pBoardMenu = menu;
    addChild(menu, kBoardMenuZOrder);
    return true;
}

// Observers left in place are removed by the destructor, so `removeNotification` is needed only to
// stop listening earlier.
void LayerBoard::addNotification(engine::ObjectSelector selector, const std::string& name,
                                 engine::Object* object) {
    engine::NotificationCenter::shared().addObserver(this, selector, name, object);
}

void LayerBoard::removeNotification(const std::string& name) {
    engine::NotificationCenter::shared().removeObserver(this, name);
}

void LayerBoard::preloadBackground(SoundBackground background) {
    sound()->preloadBackground(background);
}

void LayerBoard::playBackground(SoundBackground background, bool loop) {
    sound()->playBackground(background, loop);
}

void LayerBoard::stopBackground() {
    sound()->stopBackground();
}

void LayerBoard::playLastBackgroundSound() {
    sound()->playLastBackgroundSound();
}

void LayerBoard::fadeToBackground(SoundBackground background, float volume) {
    sound()->fadeToBackground(background, volume);
}

void LayerBoard::preloadEffect(SoundEffect effect) {
    sound()->preloadEffect(effect);
}

void LayerBoard::unloadEffect(SoundEffect effect) {
    sound()->unloadEffect(effect);
}

// The id is what `stopEffect` takes. A delayed effect drops it, so it cannot be stopped that way.
unsigned int LayerBoard::playEffect(SoundEffect effect, bool loop) {
    return sound()->playEffect(effect, loop);
}

void LayerBoard::stopEffect(unsigned int effectId) {
    sound()->stopEffect(effectId);
}

// The callback action carries one object, so the effect travels as an integer in a dictionary. The
// wait is an action of the board and ends early if the board's actions are stopped.
void LayerBoard::delayPlayEffect(SoundEffect effect, float delay) {
    engine::Dictionary* info = engine::Dictionary::create();
    info->setObject(engine::Integer::create(static_cast<int>(effect)), kSoundEffectKey);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::CallFuncO::create(this, engine::objectSelector(&LayerBoard::delayPlayEffectCallBack),
                                   info)}));
}

void LayerBoard::delayPlayEffectCallBack(engine::Object* object) {
    engine::Dictionary* info = engine::cast<engine::Dictionary>(object);
    if (!info) {
        return;
    }
    engine::Integer* effect = engine::cast<engine::Integer>(info->objectForKey(kSoundEffectKey));
    if (effect) {
        playEffect(static_cast<SoundEffect>(effect->getValue()), false);
    }
}

void LayerBoard::replaseScene(engine::Scene* scene) {
    // A null scene leaves the current one running.
    if (scene) {
        engine::Director::shared().replaceScene(engine::TransitionFade::create(kSceneFadeSeconds, scene));
    }
}

void LayerBoard::pushScene(engine::Scene* scene) {
    engine::Director::shared().pushScene(scene);
}

void LayerBoard::popScene() {
    engine::Director::shared().popSceneWithFade(kSceneFadeSeconds);
}

void LayerBoard::loadTextureForKey(const std::string& key) {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(key + ".plist");
}

// For "ui/shop" this drops the frames of "ui/shop.plist" and the texture "ui/shop.pvr.ccz". The
// full path serves only the existence check; removal uses the same short name that
// `loadTextureForKey` passed in.
void LayerBoard::unloadTextureForKey(const std::string& key) {
    const std::string list = key + ".plist";
    engine::FileUtils& files = engine::FileUtils::shared();
    if (files.isFileExist(files.fullPathForFilename(list))) {
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(list);
    }
    engine::TextureCache::shared().removeTextureForKey(key + ".pvr.ccz");
}

// Font pages have a ".png" key, which `unloadTextureForKey` would not match.
void LayerBoard::unloadFontTextureForKey(const std::string& key) {
    engine::TextureCache::shared().removeTextureForKey(key + ".png");
}
