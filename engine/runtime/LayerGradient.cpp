/*
 * Computes a colour for each corner of the quad that the base class draws, by projecting the
 * corners onto the gradient vector. Only the vector's direction counts, not its length. The
 * setters just store values, as the corners are computed again on each draw.
 */
#include "engine/runtime/LayerGradient.h"

#include "engine/runtime/Director.h"

#include <algorithm>
#include <cmath>

namespace engine {

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Point(0.0f, -1.0f));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Point& vector) {
    LayerGradient* layer = new LayerGradient();
    return autoreleasedIf(layer, layer->initWithColor(start, end, vector));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Point& vector) {
    const Size size = Director::shared().getWinSize();
    // The base colour is opaque white because `cornerColors` multiplies by the node's colour and
    // opacity; white leaves the start and end colours unchanged.
    if (!LayerColor::initWithColor(Color4B(255, 255, 255, 255), size.width, size.height)) {
        return false;
    }
    m_startColor = Color3B(start.r, start.g, start.b);
    m_endColor = Color3B(end.r, end.g, end.b);
    m_uStartOpacity = start.a;
    m_uEndOpacity = end.a;
    m_vector = vector;
    return true;
}

void LayerGradient::cornerColors(Color4B (&colors)[4]) const {
    float length = std::sqrt(m_vector.x * m_vector.x + m_vector.y * m_vector.y);
    // A zero vector has no direction and would divide by zero, so it falls back to top to bottom.
    const Point u = length > 0.0f ? Point(m_vector.x / length, m_vector.y / length) : Point(0.0f, -1.0f);
    // Where each corner lies along the vector, 0 (start) to 1 (end).
    const float reach = std::fabs(u.x) + std::fabs(u.y);
    const float cornersX[4] = {-0.5f, 0.5f, -0.5f, 0.5f};
    const float cornersY[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B& tint = getDisplayedColor();
    for (int i = 0; i < 4; ++i) {
        // Dividing by `reach` makes the outermost corners land on 0 and 1. For (0, -1) the upper
        // corners get 0.5 - 0.5 = 0 and the lower ones 1; for (1, 1) the lower left gets 0, the
        // upper right 1 and the other two 0.5. The clamp removes rounding overshoot before the
        // values are narrowed to bytes.
        const float t =
            std::min(std::max(0.5f + (cornersX[i] * u.x + cornersY[i] * u.y) / reach, 0.0f), 1.0f);
        auto mix = [t](float a, float b) { return a + (b - a) * t; };
        // Mixed first, then tinted: halfway from 0 to 200 is 100, and a tint channel of 128 makes
        // it 100 * 128 / 255, rounded to 50.
        colors[i] =
            Color4B(static_cast<Byte>(std::lround(mix(m_startColor.r, m_endColor.r) * tint.r / 255.0f)),
                    static_cast<Byte>(std::lround(mix(m_startColor.g, m_endColor.g) * tint.g / 255.0f)),
                    static_cast<Byte>(std::lround(mix(m_startColor.b, m_endColor.b) * tint.b / 255.0f)),
                    static_cast<Byte>(std::lround(mix(m_uStartOpacity, m_uEndOpacity) * opacity)));
    }
}

} // namespace engine
