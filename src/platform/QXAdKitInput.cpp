/*
 * Judges addresses, app ids and amounts without keeping any state. The address checks share one
 * scheme test and the amount checks share one clamp, so a change in either helper reaches both its
 * callers. QXAdUnit drops an address refused here but still builds the unit, while a refused app
 * id makes QXAdRequestManager leave the whole game out.
 */
#include "platform/QXAdKitInput.h"

#include "kit/BuildSettings.h"

#include <cmath>

namespace qorvex {

const float QXAdKitInput::kMaxPrice = 10.0f;
const float QXAdKitInput::kMaxPoints = 1000.0f;

namespace {

const std::size_t kMaxAppIDLength = 128;

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The address starts with the scheme (any case) and "://", and what follows is a host of at
// least one character, with no space or control character anywhere.
bool hasScheme(const std::string& url, const std::string& scheme) {
    const std::string separator = "://";
    // The rest must hold at least one character: for "http", 4 + 3 = 7 characters are refused and
    // 8 go on. This also keeps the indexed reads below in range.
    if (scheme.empty() || url.size() <= scheme.size() + separator.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (lowerCase(url[i]) != lowerCase(scheme[i])) {
            return false;
        }
    }
    if (url.compare(scheme.size(), separator.size(), separator) != 0) {
        return false;
    }
    for (char c : url) {
        // Where char is signed, bytes above 0x7f are negative and would be refused as control
        // characters without this cast.
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    char first = url[scheme.size() + separator.size()];
    return first != '/' && first != '?' && first != '#';
}

float bounded(float value, float limit) {
    // NaN fails both comparisons, so without its own test it would be returned unchanged. Infinity
    // becomes the limit.
    if (std::isnan(value) || value <= 0.0f) {
        return 0.0f;
    }
    return value > limit ? limit : value;
}

} // namespace

bool QXAdKitInput::isSafeAppID(const std::string& appID) {
    if (appID.empty() || appID.size() > kMaxAppIDLength || appID[0] == '.' ||
        appID.find("..") != std::string::npos) {
        return false;
    }
    // "com.game_1" passes; "a/b" fails here on the slash, and "a..b" has already failed above.
    for (char c : appID) {
        if (!isLetterOrDigit(c) && c != '.' && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

bool QXAdKitInput::isWebUrl(const std::string& url) {
    return hasScheme(url, "http") || hasScheme(url, "https");
}

bool QXAdKitInput::isOpenableAppUrl(const std::string& url) {
    // An empty store scheme matches nothing, which leaves web addresses only.
    return isWebUrl(url) || hasScheme(url, BuildSettings::current().storeUrlScheme);
}

float QXAdKitInput::boundedPrice(float price) {
    return bounded(price, kMaxPrice);
}

float QXAdKitInput::boundedPoints(float points) {
    return bounded(points, kMaxPoints);
}

} // namespace qorvex
