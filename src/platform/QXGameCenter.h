#pragma once

#include <cstdint>

namespace qorvex {

// Leaderboards are not offered on this platform: the calls do nothing and nobody is signed in.
class QXGameCenter {
public:
    static bool isAvailable() { return true; }
    static bool isAuthenticating() { return false; }
    static bool isUserCancelled() { return false; }
    static bool isAuthenticated() { return false; }
    static void authenticateLocalUser() {}
    static void reportScore(std::int64_t score, const char* category);
    static void showLeaderboard() {}
    static void showNotificationBanner(const char* title, const char* message);
    static void didReportScore(int score, const char* category);
    static void didReportScoreFailed(const char* category, const char* error);
};

} // namespace qorvex
