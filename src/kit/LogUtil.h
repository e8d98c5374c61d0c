#pragma once

#include <cstdarg>

enum Log_Type { Log_Type_Verbose, Log_Type_Debug, Log_Type_Info, Log_Type_Warn, Log_Type_Error };

// The system's own log calls. They print nothing: messages meant for the platform log go to
// the engine's log instead.
class LogUtil {
public:
    static void verbose(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Formats the message (at most 102,400 bytes) and drops it.
    static void printLog(Log_Type type, const char* format, va_list args)
        __attribute__((format(printf, 2, 0)));
};
