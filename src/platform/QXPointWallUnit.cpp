#include "platform/QXPointWallUnit.h"

#include "kit/QXCoder.h"

namespace qorvex {

const float kPointWallRate = 100.0f;

namespace {

// The text fields in their order in the file, with their keys.
struct TextField {
    engine::Ref<engine::String> QXPointWallUnit::*field;
    const char* key;
};

} // namespace

QXPointWallUnit* QXPointWallUnit::create() {
    return engine::autoreleased(new QXPointWallUnit());
}

void QXPointWallUnit::encodeWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    const TextField fields[] = {
        {&QXPointWallUnit::m_pAppID, "appID"},
        {&QXPointWallUnit::m_pAppBundleID, "appBundleID"},
        {&QXPointWallUnit::m_pAppUrlScheme, "appUrlScheme"},
        {&QXPointWallUnit::m_pAppNameEn, "appNameEn"},
        {&QXPointWallUnit::m_pAppNameZh, "appNameZh"},
        {&QXPointWallUnit::m_pAppDescriptionEn, "appDescriptionEn"},
        {&QXPointWallUnit::m_pAppDescriptionZh, "appDescriptionZh"},
        {&QXPointWallUnit::m_pIconUrl, "iconUrl"},
    };
    for (const TextField& text : fields) {
        if (engine::String* value = this->*text.field) {
            coder->encodeStringForKey(value, text.key);
        }
    }
    coder->encodeFloatForKey(m_fPoints, "points");
}

void QXPointWallUnit::initWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    m_pAppID = coder->decodeStringForKey("appID");
    m_pAppBundleID = coder->decodeStringForKey("appBundleID");
    m_pAppUrlScheme = coder->decodeStringForKey("appUrlScheme");
    m_pAppNameEn = coder->decodeStringForKey("appNameEn");
    m_pAppNameZh = coder->decodeStringForKey("appNameZh");
    m_pAppDescriptionEn = coder->decodeStringForKey("appDescriptionEn");
    m_pAppDescriptionZh = coder->decodeStringForKey("appDescriptionZh");
    m_pIconUrl = coder->decodeStringForKey("iconUrl");
    m_fPoints = coder->decodeFloatForKey("points");
}

} // namespace qorvex
