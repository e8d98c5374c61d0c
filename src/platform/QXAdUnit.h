#pragma once

#include "platform/QXPointWallUnit.h"

#include <cstddef>
#include <string>

namespace engine {
class Dictionary;
}

namespace qorvex {

// 0 is a featured game; any other value is an offer-wall unit.
typedef int QXAdType;
enum { kQXAdTypeFeatured = 0 };
// The kind of game, as the featured list's "AppType" gives it.
typedef int QXAdAppType;
// This game's own kind.
extern const QXAdAppType kAppType;

// A featured game as the featured list describes it.
//
// The list is outside input: a unit made from it keeps a price of 0 to 10 (so at most 1000
// points), an icon address only when it is http(s), and a page address only when it is
// http(s) or of the store's scheme; `hasSafeAppID` says whether its app id may name a file.
class QXAdUnit : public QXPointWallUnit {
public:
    // Empty: icon version 1, everything else unset.
    static QXAdUnit* create();
    // From one entry of the featured list, whose values are all JSON strings.
    static QXAdUnit* create(const engine::Dictionary* entry);
    // A copy of every field but the two descriptions.
    static QXAdUnit* create(const QXAdUnit* unit);

    // The entry's value when it is a string object, else null.
    static engine::String* tryToGetStringValue(const engine::Dictionary* entry, const char* key);
    // The integer at the start of a string entry (atoi rules; out of range saturates), else 0.
    static int tryToGetIntValue(const engine::Dictionary* entry, const char* key);
    // The number of a string entry (atof rules), else 0.
    static float tryToGetFloatValue(const engine::Dictionary* entry, const char* key);

    int getIconVersion() const { return m_nIconVersion; }
    void setIconVersion(int version) { m_nIconVersion = version; }
    engine::String* getAppUrl() const { return m_pAppUrl; }
    void setAppUrl(engine::String* url) { m_pAppUrl = url; }
    float getPrice() const { return m_fPrice; }
    void setPrice(float price) { m_fPrice = price; }
    engine::String* getPublisherID() const { return m_pPublisherID; }
    QXAdType getAdType() const { return m_nAdType; }
    void setAdType(QXAdType type) { m_nAdType = type; }
    QXAdAppType getAppType() const { return m_nAppType; }
    void setAppType(QXAdAppType type) { m_nAppType = type; }
    bool getIsNew() const { return m_bIsNew; }
    bool getIsOnlyChinese() const { return m_bIsOnlyChinese; }

    // Whether Java reports the app installed ("" is asked without an app id).
    bool isInstalled() const;
    // No app id, or one that may name a file of the kit's folder (QXAdKitInput::isSafeAppID).
    bool hasSafeAppID() const;
    // The cached icon's path "<kit folder>/<app id>_<icon version>.png"; null when the
    // Java layer gives no absolute kit folder (or the root) or the app id could leave it.
    engine::String* getIconFile() const;
    // Writes a downloaded icon to getIconFile(): at most the build's icon size in bytes, and
    // a PNG or JPEG picture that decodes whole within the build's side limit (a JPEG is kept
    // as PNG). False, writing nothing, otherwise.
    bool saveIconData(const std::string& bytes) const;

    void encodeWithCoder(QXCoder* coder) override;
    void initWithCoder(QXCoder* coder) override;

private:
    QXAdUnit() = default;

    int m_nIconVersion = 1;
    engine::Ref<engine::String> m_pAppUrl;
    engine::Ref<engine::String> m_pPublisherID;
    float m_fPrice = 0.0f;
    QXAdType m_nAdType = kQXAdTypeFeatured;
    QXAdAppType m_nAppType = 0;
    bool m_bIsNew = false;
    bool m_bIsOnlyChinese = false;
};

} // namespace qorvex
