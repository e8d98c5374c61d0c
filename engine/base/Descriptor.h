#pragma once

#include <cstddef>
#include <sys/types.h>

namespace engine {

// Whole reads and writes on an open file descriptor, retried when a signal interrupts them.
// On failure errno says why.
class Descriptor {
public:
    // Writes every byte at the file position.
    static bool writeAll(int descriptor, const char* bytes, std::size_t length);
    // Writes every byte from the offset on (the file position stays).
    static bool writeAllAt(int descriptor, const char* bytes, std::size_t length, off_t offset);
    // Reads up to `size` bytes: the count read, 0 at the end, -1 on failure.
    static ssize_t readSome(int descriptor, char* buffer, std::size_t size);
};

} // namespace engine
