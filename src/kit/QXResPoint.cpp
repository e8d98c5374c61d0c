#include "kit/QXResPoint.h"

#include "engine/base/Log.h"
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
    result->m_exactPoint = *values[qxResFiveValueIndex()];
    result->m_bExactSet = true;
    return result;
}

void QXResPoint::setPoint(const engine::Point& point, QXFitResolutionType fitType) {
    switch (qxResSlotFor(fitType, m_bExactSet)) {
    case QXResSlot::Exact:
        m_exactPoint = point;
        m_bExactSet = true;
        break;
    case QXResSlot::Friend:
        m_friendPoint = point;
        m_bFriendSet = true;
        break;
    case QXResSlot::None:
        break;
    }
}

void QXResPoint::setPoint(const engine::Point& point, QXResolutionType type) {
    const float scale = QXResolutionHelper::getFitContentScale(type);
    setPoint(engine::Point(point.x / scale, point.y / scale), QXResolutionHelper::getFitResolutionType(type));
}

const engine::Point& QXResPoint::getPoint() const {
    if (m_bExactSet) {
        return m_exactPoint;
    }
    if (m_bFriendSet) {
        return m_friendPoint;
    }
    engine::log("WARNING: QXResPoint can't find point for this resolution!");
    return m_exactPoint;
}

void QXResPoint::reset() {
    m_exactPoint = engine::Point();
    m_bExactSet = false;
    m_friendPoint = engine::Point();
    m_bFriendSet = false;
}

} // namespace qorvex
