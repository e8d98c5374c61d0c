#pragma once

#include "engine/base/Log.h"

#include <string>
#include <vector>

namespace testsupport {

// Collects the engine's log lines while it lives, then restores the previous sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& text) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    engine::Log::Sink m_previous;
};

} // namespace testsupport
