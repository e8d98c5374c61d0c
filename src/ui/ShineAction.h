#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/Color.h"
#include "ui/ShaderEffects.h"

namespace engine {
class GLProgram;
}

// Sweeps a three-colour band at 45 degrees across its target, once over the action, through
// the shine program. The target draws with that program while the action runs and gets its
// own program back when the action stops, at its end or earlier. When the shine program
// cannot be made, the target keeps its program and nothing shines.
class ShineAction : public engine::ActionInterval {
public:
    static ShineAction* create(float duration, const engine::Color4B& color1, const engine::Color4B& color2,
                               const engine::Color4B& color3, const Vertex3F& gradientPositions);
    virtual bool initWithColors(float duration, const engine::Color4B& color1, const engine::Color4B& color2,
                                const engine::Color4B& color3, const Vertex3F& gradientPositions);

    virtual const engine::Color4B& getColor1() const { return m_color1; }
    virtual void setColor1(const engine::Color4B& color) { m_color1 = color; }
    virtual const engine::Color4B& getColor2() const { return m_color2; }
    virtual void setColor2(const engine::Color4B& color) { m_color2 = color; }
    virtual const engine::Color4B& getColor3() const { return m_color3; }
    virtual void setColor3(const engine::Color4B& color) { m_color3 = color; }
    // Where the band passes from colour 1 to 2 (x to y) and from 2 to 3 (y to z), 0 to 1
    // across the band.
    virtual const Vertex3F& getGradientPositions() const { return m_gradientPositions; }
    virtual void setGradientPositions(const Vertex3F& positions) { m_gradientPositions = positions; }

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
    void stop() override;
    ShineAction* clone() const override;
    // The same sweep in the same direction.
    ShineAction* reverse() const override;

protected:
    ShineAction() = default;

private:
    void shine(float progress) const;

    engine::Ref<engine::GLProgram> m_pPreviousProgram;
    bool m_bPreviousStored = false;
    bool m_bShining = false;
    engine::Size m_targetSize;
    engine::Color4B m_color1;
    engine::Color4B m_color2;
    engine::Color4B m_color3;
    Vertex3F m_gradientPositions;
};
