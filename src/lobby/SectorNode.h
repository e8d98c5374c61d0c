#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Node.h"

class AnimateLabel;

// One coin sector of the daily wheel, rotated to its place around the wheel's centre: sector
// i spans [24 i, 24 i + 24] degrees clockwise from the top, its label reading from the rim
// toward the centre.
class SectorNode : public engine::Node {
public:
    static SectorNode* createWithIndex(int index);
    virtual bool initWithIndex(int index);
    virtual float getAngleUpper() const { return m_fAngleUpper; }
    virtual float getAngleLower() const { return m_fAngleLower; }

    int getIndex() const { return m_nIndex; }
    AnimateLabel* getCoinLabel() const { return m_pCoinLabel; }

    // A uniform angle between the lower and the upper angle.
    float getRandAngleInSector() const;
    // The same minus 12: the angle is then within 12 degrees of the sector's label.
    float getAngleInTurnTable() const;
    // Sparkles that run round the outline of the sector's wedge for good.
    void showSuccessParticle();

    // Radius of the sparkles' path, in art pixels.
    static constexpr float kParticlePathRadius = 337.0f;

protected:
    SectorNode() = default;

private:
    int m_nIndex = 0;
    engine::Ref<AnimateLabel> m_pCoinLabel;
    float m_fAngleLower = 0.0f;
    float m_fAngleUpper = 0.0f;
};
