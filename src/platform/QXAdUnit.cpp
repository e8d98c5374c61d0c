/*
 * Builds units from list entries, from saved data or from another unit, and stores their icons as
 * PNG files. Entry values are read as text, then converted and checked, and the points follow from
 * the bounded price. The icon's path is made of the kit folder, the app id and the icon version,
 * so a new version gets a file of its own. saveIconData checks the picture before it touches the
 * disk, then writes a ".part" file and renames it into place.
 */
#include "platform/QXAdUnit.h"

#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"
#include "platform/QXAdKitInput.h"
#include "platform/QXGameCommon.h"
#include "platform/QXJniHelper.h"

#include "engine/base/Descriptor.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Numeric.h"
#include "engine/base/PngCheck.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Image.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace qorvex {

// The request manager compares each listed game's type with this value to rank games of the same
// kind higher.
const QXAdAppType kAppType = 2;

namespace {

// An entry's text, or null.
engine::String* textOf(const engine::Dictionary* entry, const char* key) {
    return QXAdUnit::tryToGetStringValue(entry, key);
}

// The text when it passes the check, else null.
engine::String* checked(engine::String* text, bool (*check)(const std::string&)) {
    return text && check(text->getString()) ? text : nullptr;
}

// Writes the bytes to a new file beside the path and renames it over the path, so a reader
// never sees half an icon.
bool writeWhole(const std::string& path, const std::string& bytes) {
    const std::string part = path + ".part";
    // O_TRUNC clears what an interrupted write left behind, O_NOFOLLOW makes the open fail when
    // the part path is a symbolic link, and 0600 limits the file to the app's own user.
    int descriptor = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        return false;
    }
    bool written = engine::Descriptor::writeAll(descriptor, bytes.data(), bytes.size());
    // close stands first so that it runs even after a failed write; an error reported only at
    // closing also counts as a failure.
    written = close(descriptor) == 0 && written;
    // Both names are in the same folder, so the rename replaces the old icon in one step. On
    // failure the part file is removed and the old icon stays.
    if (!written || rename(part.c_str(), path.c_str()) != 0) {
        unlink(part.c_str());
        return false;
    }
    return true;
}

} // namespace

QXAdUnit* QXAdUnit::create() {
    // The unit is autoreleased, so a caller that keeps it must hold a reference.
    return engine::autoreleased(new QXAdUnit());
}

QXAdUnit* QXAdUnit::create(const engine::Dictionary* entry) {
    QXAdUnit* unit = create();
    unit->m_nAdType = kQXAdTypeFeatured;
    unit->setAppID(textOf(entry, "AppID"));
    unit->setAppBundleID(textOf(entry, "BundleID"));
    unit->setAppNameEn(textOf(entry, "Name"));
    unit->setAppNameZh(textOf(entry, "NameZh"));
    unit->m_nIconVersion = tryToGetIntValue(entry, "IconVersion");
    // A refused address is stored as null, and createIconRequest then makes no request for the
    // unit.
    unit->setIconUrl(checked(textOf(entry, "IconUrl"), &QXAdKitInput::isWebUrl));
    unit->m_pAppUrl = checked(textOf(entry, "AppUrl"), &QXAdKitInput::isOpenableAppUrl);
    unit->m_fPrice = QXAdKitInput::boundedPrice(tryToGetFloatValue(entry, "Price"));
    unit->setAppUrlScheme(textOf(entry, "UrlScheme"));
    unit->m_pPublisherID = textOf(entry, "PublisherID");
    unit->m_nAppType = tryToGetIntValue(entry, "AppType");
    // Only the number 1 sets the flag: "true" is read as 0 and "2" as 2, and both leave it off.
    unit->m_bIsNew = tryToGetIntValue(entry, "IsNew") == 1;
    unit->m_bIsOnlyChinese = tryToGetIntValue(entry, "IsOnlyChinese") == 1;
    // Uses the bounded price: a listed price of 50 was cut to 10 and earns the points of 10. An
    // entry without "Price" earns 0.
    unit->setPoints(unit->m_fPrice * kPointWallRate);
    return unit;
}

// Gives a blank unit, not null, when there is nothing to copy. Fields are copied one by one, so a
// new field has to be added here as well as in both coder methods.
QXAdUnit* QXAdUnit::create(const QXAdUnit* unit) {
    QXAdUnit* copy = create();
    if (!unit) {
        return copy;
    }
    copy->setAppID(unit->getAppID());
    copy->setAppBundleID(unit->getAppBundleID());
    copy->setAppUrlScheme(unit->getAppUrlScheme());
    copy->setAppNameEn(unit->getAppNameEn());
    copy->setAppNameZh(unit->getAppNameZh());
    copy->setIconUrl(unit->getIconUrl());
    // Copied rather than worked out from the price again, so points changed after creation carry
    // over.
    copy->setPoints(unit->getPoints());
    copy->m_nIconVersion = unit->m_nIconVersion;
    copy->m_pAppUrl = unit->m_pAppUrl;
    copy->m_pPublisherID = unit->m_pPublisherID;
    copy->m_fPrice = unit->m_fPrice;
    copy->m_nAdType = unit->m_nAdType;
    copy->m_nAppType = unit->m_nAppType;
    copy->m_bIsNew = unit->m_bIsNew;
    copy->m_bIsOnlyChinese = unit->m_bIsOnlyChinese;
    return copy;
}

engine::String* QXAdUnit::tryToGetStringValue(const engine::Dictionary* entry, const char* key) {
    if (!entry || !key) {
        return nullptr;
    }
    // A value held as anything but a String counts as missing, so the number readers below give 0
    // for it.
    return engine::cast<engine::String>(entry->objectForKey(std::string(key)));
}

int QXAdUnit::tryToGetIntValue(const engine::Dictionary* entry, const char* key) {
    engine::String* text = tryToGetStringValue(entry, key);
    if (!text) {
        return 0;
    }
    // Parsing stops at the first character that doesn't fit: "12abc" gives 12 and "abc" gives 0.
    // Numbers too large for long long stop at its limit, and the clamp then brings the value into
    // int range.
    long long value = std::strtoll(text->getCString(), nullptr, 10);
    return engine::clampToInt(value);
}

float QXAdUnit::tryToGetFloatValue(const engine::Dictionary* entry, const char* key) {
    engine::String* text = tryToGetStringValue(entry, key);
    // strtod also accepts "nan" and "inf", so a caller has to bound the result, as create does
    // with the price.
    return text ? engine::toFloat(std::strtod(text->getCString(), nullptr)) : 0.0f;
}

bool QXAdUnit::isInstalled() const {
    return QXJniIsInstalledApp(appIDText());
}

bool QXAdUnit::hasSafeAppID() const {
    engine::String* appID = getAppID();
    return !appID || appID->empty() || QXAdKitInput::isSafeAppID(appID->getString());
}

// Only builds the path; the file need not exist. Null means there is no absolute kit folder or the
// app id can't be used in a file name.
engine::String* QXAdUnit::getIconFile() const {
    engine::String* folder = QXJniGetQXAdKitFolderPath();
    if (!folder || folder->empty() || folder->getCString()[0] != '/' || !hasSafeAppID()) {
        return nullptr;
    }
    std::string path = folder->getString();
    // Trailing slashes go so that the format below adds exactly one: "/data/kit//" becomes
    // "/data/kit".
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    // The root itself is no kit folder.
    if (path.empty()) {
        return nullptr;
    }
    // Folder "/data/kit", app id "com.a.b" and version 3 give "/data/kit/com.a.b_3.png".
    return engine::String::createWithFormat("%s/%s_%d.png", path.c_str(), appIDText(), m_nIconVersion);
}

bool QXAdUnit::saveIconData(const std::string& bytes) const {
    const BuildSettings& settings = BuildSettings::current();
    if (bytes.empty() || bytes.size() > settings.adIconMaxBytes) {
        return false;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The kind of picture is told from its leading bytes, not from the address it came from.
    const bool png = bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0;
    const bool jpeg = bytes.size() >= 3 && bytes.compare(0, 3, "\xff\xd8\xff", 3) == 0;
    // A PNG that passes is later written byte for byte as it arrived, so it is tested here without
    // keeping a decoded picture.
    if (png && !engine::PngCheck::decodes(data, bytes.size(), settings.adIconMaxSide)) {
        return false;
    }
    // Any other picture is decoded whole and kept as PNG.
    engine::Ref<engine::Image> picture;
    if (!png) {
        // Bytes with neither signature leave the picture null and are refused below. A side of
        // exactly adIconMaxSide still passes.
        picture = jpeg ? engine::Image::createWithBytes(data, bytes.size(), "icon") : nullptr;
        if (!picture || picture->getWidth() > settings.adIconMaxSide ||
            picture->getHeight() > settings.adIconMaxSide) {
            return false;
        }
    }
    // Reached only with an accepted picture, so refused bytes create neither a folder nor a file.
    engine::String* file = getIconFile();
    if (!file) {
        return false;
    }
    const std::string& path = file->getString();
    // getIconFile puts a slash before the file name, so the search for the last one always finds
    // it.
    QXGameCommon::createFileDirectory(path.substr(0, path.find_last_of('/')).c_str());
    if (png) {
        return writeWhole(path, bytes);
    }
    const std::string part = path + ".part";
    // saveToPng opens the file itself, without the flags writeWhole uses, so a leftover file or
    // link is removed first instead of being written through.
    unlink(part.c_str());
    if (!picture->saveToPng(part) || rename(part.c_str(), path.c_str()) != 0) {
        unlink(part.c_str());
        return false;
    }
    return true;
}

void QXAdUnit::encodeWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    // The base class stores its own fields, and the keys below must match those in initWithCoder,
    // or a saved value won't be found again.
    QXPointWallUnit::encodeWithCoder(coder);
    coder->encodeIntForKey(m_nIconVersion, "iconVersion");
    coder->encodeStringForKey(m_pAppUrl, "appUrl");
    coder->encodeFloatForKey(m_fPrice, "price");
    coder->encodeIntForKey(m_nAdType, "adType");
    coder->encodeStringForKey(m_pPublisherID, "publisherID");
    coder->encodeIntForKey(m_nAppType, "appType");
    coder->encodeBoolForKey(m_bIsNew, "isNew");
    coder->encodeBoolForKey(m_bIsOnlyChinese, "isOnlyChinese");
}

void QXAdUnit::initWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    QXPointWallUnit::initWithCoder(coder);
    // Saved data without this key gives version 1, whereas a list entry without "IconVersion"
    // gives 0; the version is part of the icon's file name.
    m_nIconVersion = coder->decodeIntForKey("iconVersion", 1);
    m_pAppUrl = coder->decodeStringForKey("appUrl");
    m_fPrice = coder->decodeFloatForKey("price");
    m_nAdType = coder->decodeIntForKey("adType");
    m_pPublisherID = coder->decodeStringForKey("publisherID");
    m_nAppType = coder->decodeIntForKey("appType");
    m_bIsNew = coder->decodeBoolForKey("isNew");
    m_bIsOnlyChinese = coder->decodeBoolForKey("isOnlyChinese");
}

} // namespace qorvex
