#include "engine/runtime/LayerColor.h"

#include "engine/runtime/Director.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    return autoreleasedIf(layer, layer->initWithColor(color, width, height));
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::shared().getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

bool LayerColor::init() {
    const Size size = Director::shared().getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(getContentSize().width, height));
}

} // namespace engine
