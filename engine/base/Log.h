#pragma once

#include <functional>
#include <string>

namespace engine {

// The engine's log: one line per call, sent to a sink (standard error by default).
// Tests install a sink to read what was written.
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void write(const std::string& line);
    // Replaces the sink; an empty function restores standard error. Returns the previous sink.
    static Sink setSink(Sink sink);
    // Drops every line (the host's quiet mode).
    static void silence();
};

// printf-style line to the engine's log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
