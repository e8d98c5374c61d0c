/*
 * Keeps the app's saved record and compares version texts part by part as numbers. After decoding,
 * the stored version is first compared with a threshold and only then replaced by updateVersion,
 * because the update overwrites the value the comparison needs.
 */
#include "model/AppInfo.h"

#include "kit/QXCoder.h"

#include "platform/QXGameCommon.h"

#include "engine/base/Numeric.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int kMostShowRatePlayTimes = 20;

} // namespace

AppInfo* AppInfo::create() {
    return engine::autoreleased(new AppInfo());
}

// A new record has an empty version, which differs from the "1.0.0" that decoding gives when the
// key is missing.
AppInfo::AppInfo() : m_pLocalAppVersion(engine::String::create("")) {}

void AppInfo::encodeWithCoder(qorvex::QXCoder* coder) {
    if (!coder) {
        return;
    }
    coder->encodeStringForKey(m_pLocalAppVersion, "localAppVersion");
    coder->encodeBoolForKey(m_bDidRate, "didRate");
    coder->encodeIntForKey(m_nShowRatePlayTimes, "showRatePlayTimes");
    coder->encodeIntForKey(m_nPlayGameTimes, "playGameTimes");
    coder->encodeBoolForKey(m_bDidRemoveAd, "didRemoveAd");
}

void AppInfo::initWithCoder(qorvex::QXCoder* coder) {
    if (!coder) {
        return;
    }
    m_pLocalAppVersion = coder->decodeStringForKey("localAppVersion", engine::String::create("1.0.0"));
    m_bDidRate = coder->decodeBoolForKey("didRate", false);
    m_nShowRatePlayTimes = coder->decodeIntForKey("showRatePlayTimes", 5);
    m_nPlayGameTimes = coder->decodeIntForKey("playGameTimes", 0);
    m_bDidRemoveAd = coder->decodeBoolForKey("didRemoveAd", false);
}

engine::String* AppInfo::currentAppVersion() const {
    return qorvex::QXGameCommon::getAppVersion();
}

engine::String* AppInfo::appName() const {
    return qorvex::QXGameCommon::getAppName();
}

void AppInfo::setShowRatePlayTimes(int times) {
    if (times != m_nShowRatePlayTimes) {
        // Only the upper end is limited: 25 becomes 20, while 0 or a negative number is kept.
        // Decoding writes the field directly and skips this limit.
        m_nShowRatePlayTimes = times < kMostShowRatePlayTimes ? times : kMostShowRatePlayTimes;
    }
}

// "1.12" sets the first two parts to 1 and 12 and leaves the third alone, so callers fill the
// array beforehand.
void AppInfo::getVersion(const char* version, int parts[3]) {
    if (!version || !parts) {
        return;
    }
    const std::string text = version;
    std::size_t start = 0;
    for (int part = 0; part < 3 && start <= text.size(); ++part) {
        std::size_t end = text.find('.', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        // Nothing is left to read, as in an empty text or after the last dot of "1.2.". An empty
        // part in the middle, as in "1..3", goes on and reads 0.
        if (end == start && end == text.size()) {
            break;
        }
        // Reading stops at the first character that is not a digit, so "3b" gives 3; the clamp
        // keeps a huge number within int.
        parts[part] = engine::clampToInt(std::strtol(text.substr(start, end - start).c_str(), nullptr, 10));
        start = end + 1;
    }
}

bool AppInfo::islocalAppVersionLowerThan(const char* version) const {
    // Starting from zeros makes missing parts count as 0, so "1.12" equals "1.12.0".
    int stored[3] = {0, 0, 0};
    int other[3] = {0, 0, 0};
    getVersion(m_pLocalAppVersion ? m_pLocalAppVersion->getCString() : "", stored);
    getVersion(version, other);
    for (int part = 0; part < 3; ++part) {
        // The first differing part decides. As numbers 9 is below 12, so 1.9.0 is lower than
        // 1.12.0, which a text comparison would reverse.
        if (stored[part] != other[part]) {
            return stored[part] < other[part];
        }
    }
    return false;
}

bool AppInfo::updateVersion() {
    engine::String* current = currentAppVersion();
    if (!current || current->empty()) {
        return false;
    }
    // Compares the exact texts, so any difference counts as a new version, including a step back
    // to a lower one.
    if (m_pLocalAppVersion && m_pLocalAppVersion->getString() == current->getString()) {
        return false;
    }
    m_pLocalAppVersion = engine::String::create(current->getString());
    return true;
}
