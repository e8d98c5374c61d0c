/*
 * Saves and restores one advertised app through a QXCoder, driven by a single table that pairs
 * each text field with its key. Encoding and decoding walk the same table, so their keys and order
 * cannot drift apart; the points follow separately as a float.
 */
#include "platform/QXPointWallUnit.h"

#include "kit/QXCoder.h"

namespace qorvex {

const float kPointWallRate = 100.0f;

QXPointWallUnit* QXPointWallUnit::create() {
    return engine::autoreleased(new QXPointWallUnit());
}

// A new text needs both a row here and a higher kTextFieldCount: a count above the rows leaves
// null member pointers, which both loops would go through.
const QXPointWallUnit::TextField* QXPointWallUnit::textFields() {
    // In their order in the file.
    static const TextField fields[kTextFieldCount] = {
        {&QXPointWallUnit::m_pAppID, "appID"},
        {&QXPointWallUnit::m_pAppBundleID, "appBundleID"},
        {&QXPointWallUnit::m_pAppUrlScheme, "appUrlScheme"},
        {&QXPointWallUnit::m_pAppNameEn, "appNameEn"},
        {&QXPointWallUnit::m_pAppNameZh, "appNameZh"},
        {&QXPointWallUnit::m_pAppDescriptionEn, "appDescriptionEn"},
        {&QXPointWallUnit::m_pAppDescriptionZh, "appDescriptionZh"},
        {&QXPointWallUnit::m_pIconUrl, "iconUrl"},
    };
    return fields;
}

void QXPointWallUnit::encodeWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    const TextField* fields = textFields();
    for (int i = 0; i < kTextFieldCount; ++i) {
        if (engine::String* value = this->*fields[i].field) {
            coder->encodeStringForKey(value, fields[i].key);
        }
    }
    coder->encodeFloatForKey(m_fPoints, "points");
}

void QXPointWallUnit::initWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    const TextField* fields = textFields();
    for (int i = 0; i < kTextFieldCount; ++i) {
        // Assigned without a check, so a unit that is decoded again keeps no text from before.
        this->*fields[i].field = coder->decodeStringForKey(fields[i].key);
    }
    m_fPoints = coder->decodeFloatForKey("points");
}

} // namespace qorvex
