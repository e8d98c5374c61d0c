/*
 * Wraps the two-slot store for rectangles, scaling those given in art pixels to design units
 * before the slot is picked.
 */
#include "kit/QXResRect.h"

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
    // Already picked for the chosen resolution, so no slot test is needed.
    result->m_values.setExact(*values[qxResFiveValueIndex()]);
    return result;
}

void QXResRect::setRect(const engine::Rect& rect, QXFitResolutionType fitType) {
    m_values.set(rect, fitType);
}

void QXResRect::setRect(const engine::Rect& rect, QXResolutionType type) {
    const float scale = QXResolutionHelper::getFitContentScale(type);
    // Origin and size are divided alike: (30, 60, 150, 300) for 720x1280, scale 1.5, becomes (20,
    // 40, 100, 200) for 480x854.
    setRect(engine::Rect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale,
                         rect.size.height / scale),
            QXResolutionHelper::getFitResolutionType(type));
}

const engine::Rect& QXResRect::getRect() const {
    return m_values.get("WARNING: QXResRect can't find rect for this resolution!");
}

void QXResRect::reset() {
    m_values.reset();
}

} // namespace qorvex
