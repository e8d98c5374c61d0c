#pragma once

#include <string>
#include <vector>

namespace engine {

// Finds resources by name through an ordered list of search folders, and knows the app's
// writable folder. A relative search folder is taken under the resource root.
class FileUtils {
public:
    static FileUtils& shared();

    // The folder that relative search folders live in (default: the working directory).
    // A relative folder is made absolute against the working directory when it is set.
    void setResourceRoot(const std::string& folder);
    const std::string& resourceRoot() const { return m_resourceRoot; }

    void setSearchPaths(const std::vector<std::string>& folders);
    void addSearchPath(const std::string& folder, bool front = false);
    const std::vector<std::string>& searchPaths() const { return m_searchPaths; }

    // An absolute name is its own full path; otherwise the first search folder (then the
    // resource root itself) that holds the file. The empty text when the file is nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isAbsolutePath(const std::string& path) const;
    // Whether a file or folder exists at the path (a relative name is first resolved).
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;

    // The writable folder, always ending with "/". Defaults to a folder under the system's
    // temporary folder; the host and the tests set their own.
    std::string writablePath() const;
    void setWritablePath(const std::string& folder);

    // The whole file, resolved like `fullPathForFilename`; false when it cannot be read.
    bool readFile(const std::string& path, std::string& contents) const;
    // Writes the whole file at a full path, replacing it; false when it cannot be written.
    bool writeFile(const std::string& path, const std::string& contents) const;
    bool removeFile(const std::string& path) const;
    // Creates the folder and its missing parents, private to the user (0700).
    bool createDirectory(const std::string& path) const;

private:
    FileUtils();
    std::string m_resourceRoot;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

} // namespace engine
