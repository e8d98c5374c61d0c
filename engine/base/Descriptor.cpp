/*
 * Loops around the POSIX read and write calls so that an interrupting signal or a short write does
 * not reach the caller. A false result may follow a partial write, whose bytes stay written.
 */
#include "engine/base/Descriptor.h"

#include <cerrno>
#include <unistd.h>

namespace engine {

bool Descriptor::writeAll(int descriptor, const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t written = ::write(descriptor, bytes, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // The kernel may take fewer bytes than asked: if 4 of 10 are written, the next round sends
        // the remaining 6.
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

bool Descriptor::writeAllAt(int descriptor, const char* bytes, std::size_t length, off_t offset) {
    while (length > 0) {
        ssize_t written = ::pwrite(descriptor, bytes, length, offset);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
        // pwrite leaves the file position alone, so without this step the next round would
        // overwrite the bytes just written.
        offset += written;
    }
    return true;
}

ssize_t Descriptor::readSome(int descriptor, char* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(descriptor, buffer, size);
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

} // namespace engine
