#pragma once

#include <string>

// An advisory lock on a save folder, held from take() until the object goes: the file
// "brimvale.lock" in the folder, locked with flock. A second program that takes the same
// folder's lock is refused while the first holds it; the lock ends with its holder, also
// when that is killed.
class SaveFolderLock {
public:
    SaveFolderLock() = default;
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // True when the lock is now held; false with the reason when another program holds it or
    // the lock file cannot be opened.
    bool take(const std::string& folder, std::string& reason);

    static std::string lockPath(const std::string& folder);

private:
    int m_nDescriptor = -1;
};
