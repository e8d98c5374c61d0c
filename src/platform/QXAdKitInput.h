#pragma once

#include <string>

namespace qorvex {

// The checks that the house-ad kit puts on what the featured list (and its own file) says:
// both come from outside and are trusted for nothing.
class QXAdKitInput {
public:
    QXAdKitInput() = delete;

    // The highest price a game is taken at, and so the most points one game is worth.
    static const float kMaxPrice;
    static const float kMaxPoints;

    // An app id that may name a file in the kit's folder: 1 to 128 characters of letters,
    // digits, '.', '_' and '-', not starting with '.' and without "..".
    static bool isSafeAppID(const std::string& appID);
    // An http or https address with a host, without spaces or control characters.
    static bool isWebUrl(const std::string& url);
    // A page the Java layer may open for a featured game: a web address or one of the
    // store's own scheme.
    static bool isOpenableAppUrl(const std::string& url);
    // The price within 0 to kMaxPrice; NaN and negative prices are 0.
    static float boundedPrice(float price);
    // The points within 0 to kMaxPoints; NaN and negative points are 0.
    static float boundedPoints(float points);
};

} // namespace qorvex
