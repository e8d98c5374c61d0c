/*
 * Declares a node that owns one light sprite and its blink animation; the sprite is made in
 * initWithIndex, so starting, stopping and isBlinking all need a successful init first.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Animation.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Sprite.h"

// One light of the lucky-spin ring; neighbours blink in opposite phase.
class SpinLightNode : public engine::Node {
public:
    static SpinLightNode* createWithIndex(int index);
    virtual bool initWithIndex(int index);
    void startLightAction();
    void stopLightAction();

    engine::Sprite* getLight() const { return m_pLight; }
    bool isBlinking() const;

protected:
    SpinLightNode() = default;

private:
    engine::Ref<engine::Sprite> m_pLight;
    engine::Ref<engine::Animation> m_pBlink;
    int m_nIndex = 0;
};
