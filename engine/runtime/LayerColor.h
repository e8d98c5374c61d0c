#pragma once

#include "engine/runtime/Layer.h"

namespace engine {

// A layer filled with one colour (its node colour and opacity).
class LayerColor : public Layer {
public:
    // The window's size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    static LayerColor* create();
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool init() override;

    void changeWidth(float width);
    void changeHeight(float height);

protected:
    LayerColor() = default;
};

} // namespace engine
