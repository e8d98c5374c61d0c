#pragma once

#include <cstddef>
#include <string>

namespace qorvex {

// The built-in values of the build: archive key texts, service identifiers, hosts and
// tunables. Nothing else in the code spells them. The host and the tests may change them
// through `current()` before the game starts.
struct BuildSettings {
    // Key texts of the enciphered archives.
    std::string userDataKey = "kVesperLedgerCipher";
    std::string statisticsKey = "kOrchardTallyWhisperSeal";
    std::string achievementKey = "kLanternHarborQuiltDrumBox";
    std::string adKitDataKey = "kPolkaFernGlimmers";

    // The time server: its root address over HTTPS (asked first, certificate verified) and
    // over plain HTTP (asked only when HTTPS gave no time and plain HTTP is allowed), the
    // time-out of one request, and the range of server times believed (seconds since 1970).
    std::string serverTimeHttpsUrl = "https://time.brimvale.example/";
    std::string serverTimeHttpUrl = "http://time.brimvale.example/";
    bool serverTimeAllowsPlainHttp = false;
    float serverTimeTimeoutSeconds = 10.0f;
    double serverTimeEarliestSeconds = 1577836800.0; // 2020-01-01
    double serverTimeLatestSeconds = 4102444800.0;   // 2100-01-01

    // The house-ad kit: this game's own id in the featured list; the house-ad server's root
    // over HTTPS (asked first, certificate verified, redirects kept on HTTPS) and over plain
    // HTTP (asked only when HTTPS gave no list and plain HTTP is allowed); the time-out and the
    // body limit of the list; the feature-alert display rate ("0" never, "1" always, "2"
    // hourly, "3" daily) and the install-reward switch ("0" turns rewards off); and the limits
    // put on downloaded icons.
    std::string adKitAppId = "brimvale.android";
    std::string houseAdHttpsRoot = "https://ads.brimvale.example";
    std::string houseAdHttpRoot = "http://ads.brimvale.example";
    bool houseAdAllowsPlainHttp = false;
    int houseAdTimeoutSeconds = 10;
    std::size_t houseAdListMaxBytes = 512 * 1024;
    std::string featureAlertDisplayRateText = "1";
    std::string adKitRewardSwitchText = "";
    std::size_t adIconMaxBytes = 256 * 1024;
    int adIconMaxSide = 1024;
    // The store's own scheme, which a featured game's page address may use besides http(s).
    std::string storeUrlScheme = "market";

    // Seconds a string table found missing is taken as missing before it is looked for again.
    double missingTextTableRetrySeconds = 5.0;

    // Services of the Java layer: the analytics app key, the ad network's application and ad
    // unit identifiers (all handed to Java when it asks), the support mail recipient, and the
    // store whose app pages the game links to (host, then the page path before the package name).
    std::string umengAppKey = "5f3c9a1e7b2d4c6e8a0f1b3d";
    std::string admobAppId = "ca-app-pub-7304918265531047~6182039475";
    std::string admobInterstitialMediationId = "ca-app-pub-7304918265531047/2948105736";
    std::string admobRewardedVideoMediationId = "ca-app-pub-7304918265531047/8561730294";
    std::string supportEmail = "support@brimvale.example";
    std::string storeHost = "https://play.google.com";
    std::string storeAppPagePath = "/store/apps/details?id=";
    // The maker's web pages of the terms of use and the privacy policy.
    std::string termsOfUseUrl = "https://www.brimvale.example/TermsOfUse.html";
    std::string privacyPolicyUrl = "https://www.brimvale.example/PrivacyPolicy.html";

    // Developer start: the test screen runs before the splash to pick the language and/or
    // the resolution. Off in every shipped build.
    bool developerLanguageTest = false;
    bool developerResolutionTest = false;

    // The rewarded-video bonus: coins per bonus, bonuses a day, seconds between bonuses and
    // the coin factor ("0", "1" or "2"), as texts; an empty text leaves the player's fallback.
    std::string videoAdsPerBonusText = "100000";
    std::string videoAdsDailyCountText = "10";
    std::string videoAdsCDText = "300";
    std::string videoCoinsFactorText = "1";

    // The leaderboard the player's level is reported to, and the store identifier of the
    // first-purchase offer (the catalogue's "Coins"/"FirstPurchase" entry).
    std::string levelLeaderboardId = "grp.com.qorvex.tavrino.level";
    std::string firstPurchaseProductId = "com.qorvex.tavrino.coins_10500";
    // The coin pack of the out-of-coins offer.
    std::string outOfCoinsProductId = "com.qorvex.tavrino.coins_16000";

    // Textures: whether the shipped PVR files are enciphered, and the four 32-bit parts of
    // their key, handed to the engine's PVR loader in this order.
    bool textureEncryptionEnabled = true;
    unsigned int texturePvrKeyPart1 = 0x6b3e91d2u;
    unsigned int texturePvrKeyPart2 = 0x0f57c4a8u;
    unsigned int texturePvrKeyPart3 = 0x93d2e6b1u;
    unsigned int texturePvrKeyPart4 = 0x2ac8705fu;

    static BuildSettings& current();
    // Back to the values of the build.
    static void restoreDefaults();
    // The time and house-ad servers at a closed port of this machine, for the tools and tests
    // that must not reach the network.
    void useClosedPort();
};

} // namespace qorvex
