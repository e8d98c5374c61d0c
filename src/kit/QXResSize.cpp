/*
 * Wraps the two-slot store for sizes, scaling those given in art pixels to design units before the
 * slot is picked.
 */
#include "kit/QXResSize.h"

#include "kit/QXResSlot.h"
#include "kit/QXResolutionHelper.h"

namespace qorvex {

QXResSize* QXResSize::create() {
    return engine::autoreleased(new QXResSize());
}

QXResSize* QXResSize::create(const engine::Size& s0, const engine::Size& s1, const engine::Size& s4,
                             const engine::Size& s5, const engine::Size& s9) {
    const engine::Size* values[] = {&s0, &s1, &s4, &s5, &s9};
    QXResSize* result = create();
    // Already picked for the chosen resolution, so it is stored as exact directly.
    result->m_values.setExact(*values[qxResFiveValueIndex()]);
    return result;
}

void QXResSize::setSize(const engine::Size& size, QXFitResolutionType fitType) {
    m_values.set(size, fitType);
}

void QXResSize::setSize(const engine::Size& size, QXResolutionType type) {
    const float scale = QXResolutionHelper::getFitContentScale(type);
    // Size 768 x 1280 for the type 768x1280, scale 1.6, becomes 480 x 800.
    setSize(engine::Size(size.width / scale, size.height / scale),
            QXResolutionHelper::getFitResolutionType(type));
}

const engine::Size& QXResSize::getSize() const {
    return m_values.get("WARNING: QXResSize can't find size for this resolution!");
}

void QXResSize::reset() {
    m_values.reset();
}

} // namespace qorvex
