#include "kit/QXResRect.h"

#include "engine/base/Log.h"
#include "kit/QXResSlot.h"
#include "kit/QXResolutionHelper.h"

namespace qorvex {

QXResRect* QXResRect::create() {
    return engine::autoreleased(new QXResRect());
}

QXResRect* QXResRect::create(const engine::Rect& r0, const engine::Rect& r1, const engine::Rect& r4,
                             const engine::Rect& r5, const engine::Rect& r9) {
    const engine::Rect* values[] = {&r0, &r1, &r4, &r5, &r9};
    QXResRect* result = create();
    result->m_exactRect = *values[qxResFiveValueIndex()];
    result->m_bExactSet = true;
    return result;
}

void QXResRect::setRect(const engine::Rect& rect, QXFitResolutionType fitType) {
    switch (qxResSlotFor(fitType, m_bExactSet)) {
    case QXResSlot::Exact:
        m_exactRect = rect;
        m_bExactSet = true;
        break;
    case QXResSlot::Friend:
        m_friendRect = rect;
        m_bFriendSet = true;
        break;
    case QXResSlot::None:
        break;
    }
}

void QXResRect::setRect(const engine::Rect& rect, QXResolutionType type) {
    const float scale = QXResolutionHelper::getFitContentScale(type);
    setRect(engine::Rect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale,
                         rect.size.height / scale),
            QXResolutionHelper::getFitResolutionType(type));
}

const engine::Rect& QXResRect::getRect() const {
    if (m_bExactSet) {
        return m_exactRect;
    }
    if (m_bFriendSet) {
        return m_friendRect;
    }
    engine::log("WARNING: QXResRect can't find rect for this resolution!");
    return m_exactRect;
}

void QXResRect::reset() {
    m_exactRect = engine::Rect();
    m_bExactSet = false;
    m_friendRect = engine::Rect();
    m_bFriendSet = false;
}

} // namespace qorvex
