/*
 * Wraps the two-slot store for texts, turning each C string into an engine string before it is
 * stored.
 */
#include "kit/QXResString.h"

#include "kit/QXResSlot.h"
#include "kit/QXResolutionHelper.h"

namespace qorvex {

QXResString* QXResString::create() {
    return engine::autoreleased(new QXResString());
}

QXResString* QXResString::create(const char* s0, const char* s1, const char* s4, const char* s5,
                                 const char* s9) {
    const char* values[] = {s0, s1, s4, s5, s9};
    QXResString* result = create();
    // Only the text of the chosen resolution becomes a string object; the other four are not used.
    result->m_values.setExact(engine::String::create(values[qxResFiveValueIndex()]));
    return result;
}

void QXResString::setString(const char* text, QXFitResolutionType fitType) {
    m_values.set(engine::String::create(text), fitType);
}

void QXResString::setString(const char* text, QXResolutionType type) {
    // A text has no length in pixels, so the content scale plays no part here.
    setString(text, QXResolutionHelper::getFitResolutionType(type));
}

engine::String* QXResString::getString() const {
    return m_values.get("WARNING: QXResString can't find string for this resolution!");
}

void QXResString::reset() {
    m_values.reset();
}

} // namespace qorvex
