/*
 * Reads the place of one pair of pay-line buttons and the two pay-line types from a layout
 * dictionary. Only the left position is stored, as one point per resolution; the right one is
 * worked out from the window width on each call.
 */
#include "config/PayLineUICfg.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "kit/DictionaryPath.h"

using qorvex::QXResPoint;

namespace {

// The art of 768x1366 is laid out like that of 768x1280, 43 pixels further right.
const float kWideArtShift = 43.0f;

engine::Point pointOf(engine::Dictionary* cfg, const char* key) {
    return engine::pointFromString(stringAtPath(cfg, key, "")->getString());
}

} // namespace

PayLineUICfg* PayLineUICfg::createWithCfg(engine::Dictionary* cfg) {
    PayLineUICfg* layout = new PayLineUICfg();
    return engine::autoreleasedIf(layout, layout->initWithCfg(cfg));
}

QXResPoint* PayLineUICfg::positionFromCfg(engine::Dictionary* cfg) {
    QXResPoint* position = QXResPoint::create();
    position->setPoint(pointOf(cfg, "Position_768x1024"), qorvex::kQXFitResolution_768x1024);
    position->setPoint(pointOf(cfg, "Position_320x480"), qorvex::kQXFitResolution_320x480);
    position->setPoint(pointOf(cfg, "Position_320x568"), qorvex::kQXFitResolution_320x568);
    const engine::Point art = pointOf(cfg, "Position_768x1280");
    position->setPoint(art, qorvex::kQXResolution_768x1280);
    // This size has no key of its own: an x of 100 read for 768x1280 becomes 143 here, with the
    // same y.
    position->setPoint(art + engine::Point(kWideArtShift, 0.0f), qorvex::kQXResolution_768x1366);
    return position;
}

bool PayLineUICfg::initWithCfg(engine::Dictionary* cfg) {
    if (!cfg) {
        return false;
    }
    m_pPosition = positionFromCfg(cfg);
    m_nPayLineTypeLeft = intAtPath(cfg, "PayLineType_left", 0);
    m_nPayLineTypeRight = intAtPath(cfg, "PayLineType_right", 0);
    return true;
}

engine::Point PayLineUICfg::getLeftPosition() const {
    // The position is set by initWithCfg and not checked here, so that call must have succeeded
    // first.
    return m_pPosition->getPoint();
}

engine::Point PayLineUICfg::getRightPosition() const {
    engine::Point left = getLeftPosition();
    // In a window 320 wide, a left x of 20 gives a right x of 300.
    return engine::Point(engine::Director::shared().getWinSize().width - left.x, left.y);
}
