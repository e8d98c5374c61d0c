/*
 * Empty bodies for the leaderboard calls, so callers need no platform test and scores go nowhere.
 */
#include "platform/QXGameCenter.h"

namespace qorvex {

void QXGameCenter::reportScore(std::int64_t, const char*) {}

void QXGameCenter::showNotificationBanner(const char*, const char*) {}

void QXGameCenter::didReportScore(int, const char*) {}

void QXGameCenter::didReportScoreFailed(const char*, const char*) {}

} // namespace qorvex
