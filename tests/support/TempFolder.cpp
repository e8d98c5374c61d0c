/*
 * Makes a uniquely named folder under the system's temporary directory and removes it, contents
 * included, with the object.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace testsupport {

TempFolder::TempFolder(const std::string& label) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("brimvale-" + label + "-XXXXXX")).string();
    // mkdtemp writes the final name over the six X's, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_path = std::string(buffer.data()) + "/";
}

TempFolder::~TempFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace testsupport
