/*
 * Turns resource names into full paths, and reads, writes and creates whole files and folders
 * through stdio and POSIX calls. One shared instance holds the resource root, the search list and
 * the writable folder; non-empty folders are stored with a closing slash, so paths are built by
 * plain concatenation. Reading resolves its path through those folders, while writing, removing
 * and creating use the path as given. Failures come back as false or an empty text.
 */
#include "engine/base/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// A relative folder is taken from the working directory now, so full paths stay full paths
// whatever the working directory becomes later.
std::string absoluteFolder(const std::string& folder) {
    if (folder.empty() || folder[0] == '/') {
        return folder;
    }
    // The error_code form reports failure without throwing, and the folder is then kept as given.
    // From /home/app, "../data" becomes /home/data.
    std::error_code failed;
    std::filesystem::path absolute = std::filesystem::absolute(folder, failed);
    return failed ? folder : absolute.lexically_normal().string();
}

// An empty folder stays empty: a slash added to it would turn a relative path into one from the
// filesystem root.
std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool statPath(const std::string& path, struct stat& info) {
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

std::string defaultWritablePath() {
    const char* temp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. The user id at the end gives each user a separate folder.
    std::string base = (temp && *temp) ? temp : "/tmp";
    return withSlash(withSlash(base) + "brimvale-" + std::to_string(static_cast<long>(::getuid())));
}

} // namespace

FileUtils& FileUtils::shared() {
    // Never deleted, so the instance can still be used while static objects are destroyed at exit.
    static FileUtils* utils = new FileUtils();
    return *utils;
}

FileUtils::FileUtils() : m_writablePath(defaultWritablePath()) {}

void FileUtils::setResourceRoot(const std::string& folder) {
    m_resourceRoot = withSlash(absoluteFolder(folder));
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    m_searchPaths.clear();
    for (const std::string& folder : folders) {
        addSearchPath(folder);
    }
}

void FileUtils::addSearchPath(const std::string& folder, bool front) {
    std::string entry = withSlash(folder);
    // Compared after the slash is added, so "ui" and "ui/" count as one folder.
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), entry) != m_searchPaths.end()) {
        return;
    }
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), entry);
    } else {
        m_searchPaths.push_back(entry);
    }
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path[0] == '/';
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return std::string();
    }
    struct stat info {};
    if (isAbsolutePath(name)) {
        return statPath(name, info) ? name : std::string();
    }
    for (const std::string& folder : m_searchPaths) {
        // With root "/app/res/", folder "ui/" and name "a.png" this gives "/app/res/ui/a.png".
        std::string candidate = (isAbsolutePath(folder) ? folder : m_resourceRoot + folder) + name;
        // Only a regular file counts here, so a folder of that name does not hide a file in a
        // later search folder.
        if (statPath(candidate, info) && S_ISREG(info.st_mode)) {
            return candidate;
        }
    }
    std::string candidate = m_resourceRoot + name;
    // Unlike the search folders, the root also accepts a folder, which lets isFileExist find one
    // by relative name.
    if (statPath(candidate, info)) {
        return candidate;
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !fullPathForFilename(path).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat info {};
    std::string full = isAbsolutePath(path) ? path : m_resourceRoot + path;
    return statPath(full, info) && S_ISDIR(info.st_mode);
}

std::string FileUtils::writablePath() const {
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& folder) {
    m_writablePath = withSlash(absoluteFolder(folder));
}

bool FileUtils::readFile(const std::string& path, std::string& contents) const {
    std::string full = fullPathForFilename(path);
    if (full.empty()) {
        return false;
    }
    std::FILE* file = std::fopen(full.c_str(), "rb");
    if (!file) {
        return false;
    }
    std::string data;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        data.append(buffer, got);
    }
    // fread gives 0 both at the end and on an error; only ferror tells them apart.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return false;
    }
    // Swapped in only after a complete read, so a failure leaves the caller's text unchanged.
    contents.swap(data);
    return true;
}

bool FileUtils::writeFile(const std::string& path, const std::string& contents) const {
    if (path.empty()) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    bool ok = contents.empty() || std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // Buffered bytes may fail to reach the file only now. The calls stand left of && so that the
    // file is closed even after an earlier failure.
    ok = (std::fflush(file) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;
    return ok;
}

bool FileUtils::removeFile(const std::string& path) const {
    return !path.empty() && std::remove(path.c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::string partial;
    std::size_t start = 0;
    // Tries each prefix in turn: "a/b/c" gives "a", "a/b", "a/b/c". The empty prefix before a
    // leading slash is skipped.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::size_t end = slash == std::string::npos ? path.size() : slash;
        partial = path.substr(0, end);
        if (!partial.empty()) {
            struct stat info {};
            if (!statPath(partial, info)) {
                // EEXIST means the name appeared after the stat above; the final check still
                // requires the whole path to be a folder.
                if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
                    return false;
                }
            } else if (!S_ISDIR(info.st_mode)) {
                return false;
            }
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    // The path as given (a relative one is relative to the working directory, like mkdir).
    struct stat info {};
    return statPath(path, info) && S_ISDIR(info.st_mode);
}

} // namespace engine
