#include "kit/BuildSettings.h"

namespace qorvex {

BuildSettings& BuildSettings::current() {
    static BuildSettings* settings = new BuildSettings();
    return *settings;
}

void BuildSettings::restoreDefaults() { current() = BuildSettings(); }

} // namespace qorvex
