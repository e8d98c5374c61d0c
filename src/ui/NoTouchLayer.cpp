/*
 * Blocks input by putting a touch-taking layer into a node and finding it again by its fixed tag.
 * The static helpers fall back to the running scene when given null, and change nothing when there
 * is none.
 */
#include "ui/NoTouchLayer.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Scene.h"

#include <climits>

namespace {

engine::Node* orRunningScene(engine::Node* node) {
    return node ? node : engine::Director::shared().getRunningScene();
}

} // namespace

NoTouchLayer* NoTouchLayer::create() {
    NoTouchLayer* layer = new NoTouchLayer();
    return engine::autoreleasedIf(layer, layer->init());
}

bool NoTouchLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    setTag(kTag);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(INT_MIN);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool NoTouchLayer::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    // Claiming the touch is what lets swallowing keep it from later listeners.
    return true;
}

void NoTouchLayer::addNoTouchLayer(engine::Node* node) {
    node = orRunningScene(node);
    // Each call adds another layer, even if the node already holds one.
    NoTouchLayer* layer = node ? create() : nullptr;
    if (layer) {
        node->addChild(layer);
    }
}

void NoTouchLayer::removeNoTouchLayer(engine::Node* node) {
    node = orRunningScene(node);
    if (node) {
        node->removeChildByTag(kTag, true);
    }
}

bool NoTouchLayer::isCurrentLayerTouchable(engine::Node* node) {
    node = orRunningScene(node);
    return !node || !node->getChildByTag(kTag);
}
