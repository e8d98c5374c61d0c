/*
 * Swallows log messages: the level calls have empty bodies, and printLog formats into a temporary
 * buffer without printing.
 */
#include "kit/LogUtil.h"

#include "engine/base/String.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr std::size_t kLogBufferSize = 102400;

} // namespace

void LogUtil::verbose(const char*, ...) {}
void LogUtil::debug(const char*, ...) {}
void LogUtil::info(const char*, ...) {}
void LogUtil::warn(const char*, ...) {}
void LogUtil::error(const char*, ...) {}

void LogUtil::printLog(Log_Type, const char* format, va_list args) {
    if (!format) {
        return;
    }
    // On the heap, 100 KB stay off the stack; nothrow turns a failed allocation into a quiet
    // return.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kLogBufferSize]);
    if (!buffer) {
        return;
    }
    std::vsnprintf(buffer.get(), kLogBufferSize, format, args);
    engine::String::create(buffer.get());
}
