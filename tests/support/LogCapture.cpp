/*
 * Swaps the engine's log sink for one that appends to this object, and puts the former sink back
 * at the end.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace testsupport {

LogCapture::LogCapture() {
    // The sink holds this object's address, so the object must not move while capturing; nested
    // captures must end in reverse order.
    m_previous = engine::Log::setSink([this](const std::string& line) { m_lines.push_back(line); });
}

LogCapture::~LogCapture() { engine::Log::setSink(m_previous); }

bool LogCapture::contains(const std::string& text) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace testsupport
