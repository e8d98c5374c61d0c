#include "engine/runtime/Scene.h"

#include "engine/runtime/Director.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    return autoreleasedIf(scene, scene->init());
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::shared().getWinSize());
    return true;
}

} // namespace engine
