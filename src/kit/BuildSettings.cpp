/*
 * Holds the settings object that callers read and change in place.
 */
#include "kit/BuildSettings.h"

#include "kit/SharedInstance.h"

namespace qorvex {

namespace {

qorvex::SharedInstance<BuildSettings> s_settings;

} // namespace

BuildSettings& BuildSettings::current() {
    return *s_settings.get([] { return new BuildSettings(); });
}

void BuildSettings::restoreDefaults() {
    // Assigns into the shared object instead of replacing it, so a reference taken earlier from
    // `current()` reads the defaults afterwards.
    current() = BuildSettings();
}

void BuildSettings::useClosedPort() {
    serverTimeHttpsUrl = "https://127.0.0.1:9/";
    serverTimeHttpUrl = "http://127.0.0.1:9/";
    houseAdHttpsRoot = "https://127.0.0.1:9";
    houseAdHttpRoot = "http://127.0.0.1:9";
}

} // namespace qorvex
