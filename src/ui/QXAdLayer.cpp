/*
 * Keeps the ad flag and the hooks in step: the flag changes before its hook runs, so `isAdUI`
 * already gives the new state inside the hook.
 */
#include "ui/QXAdLayer.h"

namespace qorvex {

bool QXAdLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    m_bAdUI = false;
    return true;
}

void QXAdLayer::willShowAd(engine::Object* sender) {
    (void)sender;
    if (m_bAdUI) {
        return;
    }
    m_bAdUI = true;
    willChangeToAdUI();
}

void QXAdLayer::willDismissAd(engine::Object* sender) {
    (void)sender;
    if (!m_bAdUI) {
        return;
    }
    m_bAdUI = false;
    willChangeToNormalUI();
}

} // namespace qorvex
