/*
 * Runs the shine effect on a node by swapping its shader program for the length of the action.
 * `startWithTarget` stores the node's program and size, each `update` passes its progress on as
 * the shine time, and `stop` puts the program back.
 */
#include "ui/ShineAction.h"

#include "engine/runtime/GLProgram.h"
#include "engine/runtime/Node.h"

using namespace engine;

ShineAction* ShineAction::create(float duration, const Color4B& color1, const Color4B& color2,
                                 const Color4B& color3, const Vertex3F& gradientPositions) {
    ShineAction* action = new ShineAction();
    return autoreleasedIf(action,
                          action->initWithColors(duration, color1, color2, color3, gradientPositions));
}

bool ShineAction::initWithColors(float duration, const Color4B& color1, const Color4B& color2,
                                 const Color4B& color3, const Vertex3F& gradientPositions) {
    if (!initWithDuration(duration)) {
        return false;
    }
    m_color1 = color1;
    m_color2 = color2;
    m_color3 = color3;
    m_gradientPositions = gradientPositions;
    return true;
}

void ShineAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Only the first start sees the target's own program; later ones would see the shine's.
    if (!m_bPreviousStored) {
        m_pPreviousProgram = target->getShaderProgram();
        m_bPreviousStored = true;
    }
    m_targetSize = target->getContentSize();
    GLProgram* program = ShaderEffects::programForKey(ShaderEffects::kShaderShine);
    m_bShining = program != nullptr;
    if (m_bShining) {
        target->setShaderProgram(program);
        // Sets the parameters at once, so a frame drawn before the first `update` does not show
        // those of an earlier shine.
        shine(0.0f);
    }
}

void ShineAction::shine(float progress) const {
    const float w = m_targetSize.width;
    const float h = m_targetSize.height;
    // Equal distances in x and y give the 45 degree slope. For a target of 200 x 100 the band
    // shifts from -100 to 200 points.
    ShaderEffects::setShine(w, Point(0.0f, h), Point(h, 0.0f), m_color1, m_color2, m_color3,
                            m_gradientPositions, progress);
}

void ShineAction::update(float progress) {
    if (m_bShining) {
        shine(progress);
    }
}

void ShineAction::stop() {
    // Comes before the base class's `stop`, while `m_pTarget` is still the node whose program was
    // swapped.
    if (m_pTarget && m_bShining) {
        m_pTarget->setShaderProgram(m_pPreviousProgram);
    }
    m_bShining = false;
    ActionInterval::stop();
}

ShineAction* ShineAction::clone() const {
    return create(getDuration(), m_color1, m_color2, m_color3, m_gradientPositions);
}

ShineAction* ShineAction::reverse() const {
    return clone();
}
