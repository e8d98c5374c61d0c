#pragma once

#include "kit/QXCoding.h"

#include "engine/base/Ref.h"
#include "engine/base/String.h"

namespace qorvex {

// Points per unit of price.
extern const float kPointWallRate;

// One advertised app with the points it is worth. Setters keep the string object given (null
// clears).
class QXPointWallUnit : public QXCoding {
public:
    static QXPointWallUnit* create();

    engine::String* getAppID() const { return m_pAppID; }
    void setAppID(engine::String* value) { m_pAppID = value; }
    engine::String* getAppBundleID() const { return m_pAppBundleID; }
    void setAppBundleID(engine::String* value) { m_pAppBundleID = value; }
    engine::String* getAppUrlScheme() const { return m_pAppUrlScheme; }
    void setAppUrlScheme(engine::String* value) { m_pAppUrlScheme = value; }
    engine::String* getAppNameEn() const { return m_pAppNameEn; }
    void setAppNameEn(engine::String* value) { m_pAppNameEn = value; }
    engine::String* getAppNameZh() const { return m_pAppNameZh; }
    void setAppNameZh(engine::String* value) { m_pAppNameZh = value; }
    engine::String* getAppDescriptionEn() const { return m_pAppDescriptionEn; }
    void setAppDescriptionEn(engine::String* value) { m_pAppDescriptionEn = value; }
    engine::String* getAppDescriptionZh() const { return m_pAppDescriptionZh; }
    void setAppDescriptionZh(engine::String* value) { m_pAppDescriptionZh = value; }
    engine::String* getIconUrl() const { return m_pIconUrl; }
    void setIconUrl(engine::String* value) { m_pIconUrl = value; }

    float getPoints() const { return m_fPoints; }
    void setPoints(float points) { m_fPoints = points; }

    // The app id's text, "" without one.
    const char* appIDText() const { return m_pAppID ? m_pAppID->getCString() : ""; }
    // The English name's text, "" without one (the name in analytics labels).
    const char* nameText() const { return m_pAppNameEn ? m_pAppNameEn->getCString() : ""; }

    // Writes the eight texts that are set, then "points".
    void encodeWithCoder(QXCoder* coder) override;
    // Reads the eight texts (a missing one clears the field) and "points" (0 when missing).
    void initWithCoder(QXCoder* coder) override;

protected:
    QXPointWallUnit() = default;

private:
    struct TextField {
        engine::Ref<engine::String> QXPointWallUnit::*field;
        const char* key;
    };
    static const int kTextFieldCount = 8;
    static const TextField* textFields();

    engine::Ref<engine::String> m_pAppID;
    engine::Ref<engine::String> m_pAppBundleID;
    engine::Ref<engine::String> m_pAppUrlScheme;
    engine::Ref<engine::String> m_pAppNameEn;
    engine::Ref<engine::String> m_pAppNameZh;
    engine::Ref<engine::String> m_pAppDescriptionEn;
    engine::Ref<engine::String> m_pAppDescriptionZh;
    engine::Ref<engine::String> m_pIconUrl;
    float m_fPoints = 0.0f;
};

} // namespace qorvex
