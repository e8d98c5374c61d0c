/*
 * Opens or creates a folder's lock file and tries to lock it without waiting; the descriptor that
 * take() keeps is what holds the lock, and the destructor gives it up by closing it.
 */
#include "SaveFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SaveFolderLock::~SaveFolderLock() {
    if (m_nDescriptor >= 0) {
        ::close(m_nDescriptor);
    }
}

std::string SaveFolderLock::lockPath(const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path + "brimvale.lock";
}

bool SaveFolderLock::take(const std::string& folder, std::string& reason) {
    const std::string path = lockPath(folder);
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        reason = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    int locked = 0;
    // A signal can interrupt flock, so EINTR is tried again and not reported as a failure.
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Copied first, because close() may overwrite errno.
        const int error = errno;
        ::close(descriptor);
        reason = error == EWOULDBLOCK
                     ? "another brimvale is playing from this save folder (" + path + " is locked)"
                     : "cannot lock " + path + ": " + std::strerror(error);
        return false;
    }
    m_nDescriptor = descriptor;
    return true;
}
