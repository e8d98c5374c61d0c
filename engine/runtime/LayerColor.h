#pragma once

#include "engine/runtime/DrawTypes.h"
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

    // Straight alpha by default.
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void draw() override;

protected:
    LayerColor() = default;
    // The colours of the four corners (lower left, lower right, upper left, upper right).
    virtual void cornerColors(Color4B (&colors)[4]) const;

private:
    BlendFunc m_blendFunc = BlendFunc::straight();
};

} // namespace engine
