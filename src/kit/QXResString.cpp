#include "kit/QXResString.h"

#include "engine/base/Log.h"
#include "kit/QXResSlot.h"
#include "kit/QXResolutionHelper.h"

namespace qorvex {

QXResString::QXResString()
    : m_pExactString(engine::String::create("")), m_pFriendString(engine::String::create("")) {}

QXResString* QXResString::create() {
    return engine::autoreleased(new QXResString());
}

QXResString* QXResString::create(const char* s0, const char* s1, const char* s4, const char* s5,
                                 const char* s9) {
    const char* values[] = {s0, s1, s4, s5, s9};
    QXResString* result = create();
    result->m_pExactString = engine::String::create(values[qxResFiveValueIndex()]);
    result->m_bExactSet = true;
    return result;
}

void QXResString::setString(const char* text, QXFitResolutionType fitType) {
    switch (qxResSlotFor(fitType, m_bExactSet)) {
    case QXResSlot::Exact:
        m_pExactString = engine::String::create(text);
        m_bExactSet = true;
        break;
    case QXResSlot::Friend:
        m_pFriendString = engine::String::create(text);
        m_bFriendSet = true;
        break;
    case QXResSlot::None:
        break;
    }
}

void QXResString::setString(const char* text, QXResolutionType type) {
    setString(text, QXResolutionHelper::getFitResolutionType(type));
}

engine::String* QXResString::getString() const {
    if (m_bExactSet) {
        return m_pExactString;
    }
    if (m_bFriendSet) {
        return m_pFriendString;
    }
    engine::log("WARNING: QXResString can't find string for this resolution!");
    return m_pExactString;
}

void QXResString::reset() {
    m_pExactString = engine::String::create("");
    m_bExactSet = false;
    m_pFriendString = engine::String::create("");
    m_bFriendSet = false;
}

} // namespace qorvex
