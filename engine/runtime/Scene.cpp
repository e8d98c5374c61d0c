/*
 * Creates the root node of a screen and, once Node::init succeeds, fits it to the window.
 */
#include "engine/runtime/Scene.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    return autoreleasedIf(scene, scene->init());
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    coverWindow();
    return true;
}

} // namespace engine
