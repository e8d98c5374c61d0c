#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "kit/QXResPoint.h"

namespace engine {
class Dictionary;
}

// One pair of pay-line buttons of the game screen, left and right at the same height.
class PayLineUICfg : public engine::Object {
public:
    // Null for a null dictionary.
    static PayLineUICfg* createWithCfg(engine::Dictionary* cfg);
    bool initWithCfg(engine::Dictionary* cfg);

    virtual int getPayLineType_left() const { return m_nPayLineTypeLeft; }
    virtual int getPayLineType_right() const { return m_nPayLineTypeRight; }
    // The left button's position for the current resolution.
    engine::Point getLeftPosition() const;
    // The left position mirrored across the window.
    engine::Point getRightPosition() const;

    // The left button's position read from a layout dictionary, per resolution.
    static qorvex::QXResPoint* positionFromCfg(engine::Dictionary* cfg);

private:
    PayLineUICfg() = default;

    int m_nPayLineTypeLeft = 1;
    int m_nPayLineTypeRight = 1;
    engine::Ref<qorvex::QXResPoint> m_pPosition;
};
