#include "kit/QXResSize.h"

#include "engine/base/Log.h"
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
    result->m_exactSize = *values[qxResFiveValueIndex()];
    result->m_bExactSet = true;
    return result;
}

void QXResSize::setSize(const engine::Size& size, QXFitResolutionType fitType) {
    switch (qxResSlotFor(fitType, m_bExactSet)) {
    case QXResSlot::Exact:
        m_exactSize = size;
        m_bExactSet = true;
        break;
    case QXResSlot::Friend:
        m_friendSize = size;
        m_bFriendSet = true;
        break;
    case QXResSlot::None:
        break;
    }
}

void QXResSize::setSize(const engine::Size& size, QXResolutionType type) {
    const float scale = QXResolutionHelper::getFitContentScale(type);
    setSize(engine::Size(size.width / scale, size.height / scale),
            QXResolutionHelper::getFitResolutionType(type));
}

const engine::Size& QXResSize::getSize() const {
    if (m_bExactSet) {
        return m_exactSize;
    }
    if (m_bFriendSet) {
        return m_friendSize;
    }
    engine::log("WARNING: QXResSize can't find size for this resolution!");
    return m_exactSize;
}

void QXResSize::reset() {
    m_exactSize = engine::Size();
    m_bExactSet = false;
    m_friendSize = engine::Size();
    m_bFriendSet = false;
}

} // namespace qorvex
