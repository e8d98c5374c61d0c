#pragma once

#include "engine/runtime/LayerColor.h"

namespace engine {

// A colour layer whose colour passes from a start colour to an end colour along a vector
// (default (0, -1): the start colour at the top, the end colour at the bottom).
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Point& vector);
    using LayerColor::initWithColor;
    bool initWithColor(const Color4B& start, const Color4B& end, const Point& vector);

    void setStartColor(const Color3B& color) { m_startColor = color; }
    void setEndColor(const Color3B& color) { m_endColor = color; }
    const Color3B& getStartColor() const { return m_startColor; }
    const Color3B& getEndColor() const { return m_endColor; }
    void setStartOpacity(Byte opacity) { m_uStartOpacity = opacity; }
    void setEndOpacity(Byte opacity) { m_uEndOpacity = opacity; }
    Byte getStartOpacity() const { return m_uStartOpacity; }
    Byte getEndOpacity() const { return m_uEndOpacity; }
    void setVector(const Point& vector) { m_vector = vector; }
    const Point& getVector() const { return m_vector; }

protected:
    LayerGradient() = default;
    void cornerColors(Color4B (&colors)[4]) const override;

private:
    Color3B m_startColor;
    Color3B m_endColor;
    Byte m_uStartOpacity = 255;
    Byte m_uEndOpacity = 255;
    Point m_vector = Point(0.0f, -1.0f);
};

} // namespace engine
