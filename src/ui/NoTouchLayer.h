#pragma once

#include "engine/runtime/Layer.h"

// An invisible layer that takes every touch of the screen while the game must not react to
// input: one-by-one at the lowest priority, swallowing all it is given.
class NoTouchLayer : public engine::Layer {
public:
    static constexpr int kTag = 624485;

    static NoTouchLayer* create();
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;

    // Null means the running scene. Adds a new layer to the node.
    static void addNoTouchLayer(engine::Node* node);
    // Removes the node's child with the tag, if any.
    static void removeNoTouchLayer(engine::Node* node);
    // True while the node holds no such layer.
    static bool isCurrentLayerTouchable(engine::Node* node);

protected:
    NoTouchLayer() = default;
};
