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
    current() = BuildSettings();
}

} // namespace qorvex
