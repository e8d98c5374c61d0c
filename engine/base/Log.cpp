/*
 * Formats log lines and passes them to one replaceable, process-wide sink.
 */
#include "engine/base/Log.h"

#include "engine/base/String.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {

void writeToStandardError(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

Log::Sink& currentSink() {
    // Never deleted, so logging still works while static objects are destroyed at exit.
    static Log::Sink* sink = new Log::Sink(writeToStandardError);
    return *sink;
}

} // namespace

void Log::write(const std::string& line) {
    currentSink()(line);
}

Log::Sink Log::setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = sink ? std::move(sink) : Sink(writeToStandardError);
    return previous;
}

void Log::silence() {
    // A function that does nothing, because an empty one would bring back standard error.
    setSink([](const std::string&) {});
}

void log(const char* format, ...) {
    if (!format) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::string line = formatTextV(format, args);
    va_end(args);
    Log::write(line);
}

} // namespace engine
