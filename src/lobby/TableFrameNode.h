#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Sprite.h"

#include <vector>

// The daily wheel's frame with 12 glows and 12 lamps. Idle, two chases of light walk the
// ring clockwise; spinning, the glows pulse and one chase speeds up; at rest the lamps blink.
class TableFrameNode : public engine::Node {
public:
    static constexpr int kLampCount = 12;
    static constexpr int kGlowCount = 12;
    static constexpr float kLampRingArtDiameter = 748.0f;

    static TableFrameNode* create();
    bool init() override;

    // One step of a chase: lamp i lights briefly and the next lamp follows after the chase
    // step. Anything but an integer object is ignored.
    void repeatShinning(engine::Object* index);
    void playSpinAnimation();
    // Every lamp blinks `times` times, ending hidden.
    void flash(int times);

    float getChaseStep() const { return m_fChaseStep; }
    bool isSpinning() const { return m_bSpinning; }
    engine::Sprite* getLamp(int index) const;
    engine::Sprite* getGlow(int index) const;

protected:
    TableFrameNode() = default;

private:
    std::vector<engine::Ref<engine::Sprite>> m_glows;
    std::vector<engine::Ref<engine::Sprite>> m_lamps;
    float m_fChaseStep = 0.3f;
    bool m_bSpinning = false;
};
