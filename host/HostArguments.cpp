/*
 * Checks and converts command-line values for the host's commands. Failures come back as false,
 * and the option and folder helpers also print a message.
 */
#include "HostArguments.h"

#include "engine/base/FileUtils.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace hostargs {

bool parseInteger(const std::string& text, long long minimum, long long maximum, long long& value) {
    long long parsed = 0;
    const char* end = text.data() + text.size();
    std::from_chars_result result = std::from_chars(text.data(), end, parsed);
    // The parse must stop exactly at the end, so "12x" fails, as do "+5" and " 5", which
    // from_chars does not accept. value is written only on success.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || parsed < minimum ||
        parsed > maximum) {
        return false;
    }
    value = parsed;
    return true;
}

bool takeValue(int argc, char** argv, int& index, std::string& value) {
    if (index + 1 >= argc) {
        std::fprintf(stderr, "brimvale: %s needs a value\n", argv[index]);
        return false;
    }
    value = argv[++index];
    return true;
}

std::string fullPath(const std::string& folder) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(folder, error);
    return error ? folder : full.lexically_normal().string();
}

bool useDataFolder(std::string& folder, const char* command) {
    // The caller's folder is replaced by the full path even when the check below fails, so the
    // message shows where the host looked.
    folder = fullPath(folder);
    engine::FileUtils& files = engine::FileUtils::shared();
    if (!files.isDirectoryExist(folder)) {
        std::fprintf(stderr, "%s: no data folder at %s\n", command, folder.c_str());
        return false;
    }
    files.setResourceRoot(folder);
    return true;
}

} // namespace hostargs
