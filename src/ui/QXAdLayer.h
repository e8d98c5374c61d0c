#pragma once

#include "engine/base/Object.h"
#include "engine/runtime/Layer.h"

namespace qorvex {

// A layer that knows whether an ad covers it. A screen can rearrange itself through the two
// hooks, each called only when the flag changes.
class QXAdLayer : public engine::Layer {
public:
    // The layer's init; clears the ad flag.
    bool init() override;

    virtual void willChangeToAdUI() = 0;
    virtual void willChangeToNormalUI() = 0;
    // Sets the flag and calls `willChangeToAdUI`; nothing while the flag is set.
    virtual void willShowAd(engine::Object* sender);
    // Clears the flag and calls `willChangeToNormalUI`; nothing while the flag is clear.
    virtual void willDismissAd(engine::Object* sender);

    bool isAdUI() const { return m_bAdUI; }

protected:
    QXAdLayer() = default;

private:
    bool m_bAdUI = false;
};

} // namespace qorvex
