/*
 * Wraps the two-slot store for points: values are sorted into a slot when set, and those given in
 * art pixels are first scaled to design units.
 */
#include "kit/QXResPoint.h"

#include "kit/QXResSlot.h"
#include "kit/QXResolutionHelper.h"

namespace qorvex {

QXResPoint* QXResPoint::create() {
    return engine::autoreleased(new QXResPoint());
}

QXResPoint* QXResPoint::create(const engine::Point& p0, const engine::Point& p1, const engine::Point& p4,
                               const engine::Point& p5, const engine::Point& p9) {
    const engine::Point* values[] = {&p0, &p1, &p4, &p5, &p9};
    QXResPoint* result = create();
    // The index already follows the chosen resolution, so the point goes straight into the exact
    // slot.
    result->m_values.setExact(*values[qxResFiveValueIndex()]);
    return result;
}

void QXResPoint::setPoint(const engine::Point& point, QXFitResolutionType fitType) {
    m_values.set(point, fitType);
}

void QXResPoint::setPoint(const engine::Point& point, QXResolutionType type) {
    const float scale = QXResolutionHelper::getFitContentScale(type);
    // A point (30, 60) for 720x1280, scale 1.5, becomes (20, 40) for 480x854.
    setPoint(engine::Point(point.x / scale, point.y / scale), QXResolutionHelper::getFitResolutionType(type));
}

const engine::Point& QXResPoint::getPoint() const {
    return m_values.get("WARNING: QXResPoint can't find point for this resolution!");
}

void QXResPoint::reset() {
    m_values.reset();
}

} // namespace qorvex
