/*
 * Draws the layer's content rectangle as one untextured quad with a colour for each corner. The
 * fill colour is held as the node's own colour and opacity, and the virtual `cornerColors` turns
 * it into vertex colours, so a subclass can change the fill without replacing `draw`.
 */
#include "engine/runtime/LayerColor.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/GLProgramCache.h"
#include "engine/runtime/Renderer.h"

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
    // Gives the same result as `create()` without arguments: transparent black over the whole
    // window.
    const Size size = Director::shared().getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    // The four channels are split: red, green and blue become the node colour, and alpha becomes
    // the node opacity.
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

void LayerColor::cornerColors(Color4B (&colors)[4]) const {
    const Color3B& color = getDisplayedColor();
    for (Color4B& corner : colors) {
        corner = Color4B(color.r, color.g, color.b, getDisplayedOpacity());
    }
}

void LayerColor::draw() {
    GLProgram* program = getShaderProgram();
    // A program set on the node takes precedence; the shared position and colour program is the
    // fallback.
    if (!program) {
        program = GLProgramCache::shared().positionColor();
    }
    Color4B colors[4];
    cornerColors(colors);
    const Size& size = getContentSize();
    Vertex quad[4];
    // The vertices follow the corner order of `cornerColors`: for a 100 x 50 layer they are (0,
    // 0), (100, 0), (0, 50) and (100, 50). Changing one order without the other would put colours
    // on the wrong corners.
    const float xs[4] = {0.0f, size.width, 0.0f, size.width};
    const float ys[4] = {0.0f, 0.0f, size.height, size.height};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = xs[i];
        quad[i].y = ys[i];
        quad[i].color = colors[i];
    }
    Renderer::shared().drawQuad(this, nullptr, program, m_blendFunc, quad, std::string());
}

} // namespace engine
