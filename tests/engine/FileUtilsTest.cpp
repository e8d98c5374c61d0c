/*
 * Checks how file names become full paths, and how whole files and folders are read, written, made
 * and removed. The object under test is shared by the whole process, so the fixture saves its
 * resource root and search paths, points it at a temporary folder and restores both afterwards.
 * Tests that change the working directory, the umask or the writable folder put those back
 * themselves.
 */
#include "engine/base/FileUtils.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using engine::FileUtils;

namespace {

// The temporary stream is closed at the end of the statement, so the file is complete on return.
// Failures go unreported here and show up in the test that needs the file.
void makeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Permission bits without the file type, or -1 when the path cannot be examined, which matches no
// real mode.
int modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// A resource root with search folders, and the shared FileUtils put back afterwards.
class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        m_root = m_files.resourceRoot();
        m_paths = m_files.searchPaths();
        m_files.setResourceRoot(m_folder.path());
        m_files.setSearchPaths({});
        // mkdir makes one level at a time, so "first" must come before the folder inside it.
        for (const char* folder : {"first", "second", "first/Same.plist"}) {
            ::mkdir(m_folder.file(folder).c_str(), 0700);
        }
        // Each text names the folder it lies in, so reading a file also tells which copy was
        // found.
        makeFile(m_folder.file("first/Both.txt"), "first");
        makeFile(m_folder.file("second/Both.txt"), "second");
        makeFile(m_folder.file("second/Second.txt"), "second");
        makeFile(m_folder.file("second/Same.plist"), "file");
        makeFile(m_folder.file("Root.txt"), "root");
    }
    void TearDown() override {
        m_files.setResourceRoot(m_root);
        m_files.setSearchPaths(m_paths);
    }

    FileUtils& m_files = FileUtils::shared();
    testsupport::TempFolder m_folder{"files"};
    std::string m_root;
    std::vector<std::string> m_paths;
};

} // namespace

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    m_files.setSearchPaths({"first", "second/", "first"});
    // Each folder gets its closing slash before the comparison, and a repeated one is dropped
    // while the first keeps its place.
    EXPECT_EQ(m_files.searchPaths(), (std::vector<std::string>{"first/", "second/"}));
    EXPECT_EQ(m_files.fullPathForFilename("Both.txt"), m_folder.file("first/Both.txt"));
    EXPECT_EQ(m_files.fullPathForFilename("Second.txt"), m_folder.file("second/Second.txt"));
    // A folder of the same name in an earlier search folder is not the file.
    EXPECT_EQ(m_files.fullPathForFilename("Same.plist"), m_folder.file("second/Same.plist"));
    // After the search folders, the resource root itself.
    EXPECT_EQ(m_files.fullPathForFilename("Root.txt"), m_folder.file("Root.txt"));
    // A name may carry a folder of its own: nothing matches below the search folders, so it is
    // found from the root.
    EXPECT_EQ(m_files.fullPathForFilename("second/Second.txt"), m_folder.file("second/Second.txt"));
    EXPECT_EQ(m_files.fullPathForFilename("Missing.txt"), "");
    EXPECT_EQ(m_files.fullPathForFilename(""), "");

    // Asking for the front does not move a folder that is already listed, so "first" still wins.
    m_files.addSearchPath("second", true);
    EXPECT_EQ(m_files.fullPathForFilename("Both.txt"), m_folder.file("first/Both.txt")) << "already listed";
    m_files.setSearchPaths({"first"});
    // An absolute search folder is used as it stands, without the resource root before it.
    m_files.addSearchPath(m_folder.file("second"), true);
    EXPECT_EQ(m_files.fullPathForFilename("Both.txt"), m_folder.file("second/Both.txt"))
        << "absolute, in front";

    std::string contents;
    // readFile takes the same search as fullPathForFilename, so it returns the copy from the
    // folder now in front.
    ASSERT_TRUE(m_files.readFile("Both.txt", contents));
    EXPECT_EQ(contents, "second");
    EXPECT_TRUE(m_files.isFileExist("Second.txt"));
    EXPECT_FALSE(m_files.isFileExist("Missing.txt"));
    EXPECT_TRUE(m_files.isDirectoryExist("first"));
    EXPECT_FALSE(m_files.isDirectoryExist("Root.txt"));
}

TEST_F(FileUtilsTest, AbsolutePathsStandForThemselves) {
    const std::string path = m_folder.file("second/Second.txt");
    EXPECT_TRUE(m_files.isAbsolutePath(path));
    EXPECT_FALSE(m_files.isAbsolutePath("second/Second.txt"));
    EXPECT_EQ(m_files.fullPathForFilename(path), path);
    // An absolute path to nothing gives an empty string, not the path back.
    EXPECT_EQ(m_files.fullPathForFilename(m_folder.file("nothing.txt")), "");
    EXPECT_TRUE(m_files.isFileExist(path));
    EXPECT_TRUE(m_files.isDirectoryExist(m_folder.file("first")));
}

TEST_F(FileUtilsTest, ReadWriteAndRemoveWholeFiles) {
    const std::string path = m_folder.file("data.bin");
    // The length is given because a plain C string would end at the zero byte; that byte and 0xFF
    // must both survive the round trip.
    const std::string bytes("a\0b\xFF", 4);
    ASSERT_TRUE(m_files.writeFile(path, bytes));
    std::string contents = "old";
    ASSERT_TRUE(m_files.readFile(path, contents));
    EXPECT_EQ(contents, bytes);
    ASSERT_TRUE(m_files.writeFile(path, "x"));
    ASSERT_TRUE(m_files.readFile(path, contents));
    EXPECT_EQ(contents, "x") << "a shorter write replaces the whole file";
    // An empty file is still a file: reading it succeeds and clears the string, unlike reading a
    // missing one.
    ASSERT_TRUE(m_files.writeFile(path, ""));
    ASSERT_TRUE(m_files.readFile(path, contents));
    EXPECT_EQ(contents, "");

    EXPECT_TRUE(m_files.removeFile(path));
    EXPECT_FALSE(m_files.removeFile(path));
    contents = "kept";
    // A failed read must leave the caller's string untouched.
    EXPECT_FALSE(m_files.readFile(path, contents));
    EXPECT_EQ(contents, "kept");
    // Writing does not create missing parent folders.
    EXPECT_FALSE(m_files.writeFile(m_folder.file("no/such/folder.bin"), "x"));
    EXPECT_FALSE(m_files.writeFile("", "x"));
}

TEST_F(FileUtilsTest, CreateDirectoryMakesPrivateFolders) {
    // Under umask 022 a folder asked for with 0777 would get 0755, so 0700 below shows that the
    // mode was requested explicitly. A stricter umask from the environment could hide the
    // difference.
    mode_t previous = ::umask(022);
    const std::string deep = m_folder.file("a/b/c");
    EXPECT_TRUE(m_files.createDirectory(deep));
    ::umask(previous);
    for (const char* folder : {"a", "a/b", "a/b/c"}) {
        EXPECT_EQ(modeOf(m_folder.file(folder)), 0700) << folder;
    }
    EXPECT_TRUE(m_files.createDirectory(deep + "/")) << "already there";
    EXPECT_FALSE(m_files.createDirectory(m_folder.file("Root.txt/inside"))) << "a file in the way";
    EXPECT_FALSE(m_files.createDirectory(m_folder.file("Root.txt")));
    EXPECT_FALSE(m_files.createDirectory(""));

    // A relative path is relative to the working directory, as mkdir takes it.
    char previousFolder[4096];
    ASSERT_NE(::getcwd(previousFolder, sizeof previousFolder), nullptr);
    testsupport::TempFolder work("files-cwd");
    ASSERT_EQ(::chdir(work.path().c_str()), 0);
    EXPECT_TRUE(m_files.createDirectory("made/here"));
    EXPECT_EQ(modeOf(work.file("made/here")), 0700);
    // The working directory belongs to the whole process, so it goes back before the temporary
    // folder is destroyed at the end of the test.
    ASSERT_EQ(::chdir(previousFolder), 0);
}

TEST_F(FileUtilsTest, WritableFolderEndsWithASlash) {
    // The test main hands every program a private, existing writable folder.
    const std::string writable = m_files.writablePath();
    ASSERT_FALSE(writable.empty());
    EXPECT_EQ(writable.back(), '/');
    EXPECT_TRUE(m_files.isDirectoryExist(writable));

    // Nothing creates "save": setting the path only stores it, adding the slash when it is
    // missing.
    m_files.setWritablePath(m_folder.file("save"));
    EXPECT_EQ(m_files.writablePath(), m_folder.file("save/"));
    m_files.setWritablePath(m_folder.file("save/"));
    EXPECT_EQ(m_files.writablePath(), m_folder.file("save/"));
    // The fixture does not restore the writable folder, so the test has to.
    m_files.setWritablePath(writable);
}

TEST_F(FileUtilsTest, RelativeRootsGiveFullPathsThatReadBack) {
    // Given null and size 0, getcwd allocates the buffer with malloc where this extension is
    // supported, hence the free() below.
    char* here = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(m_folder.path().c_str()), 0);
    m_files.setResourceRoot(".");
    m_files.setSearchPaths({"second"});
    std::string full = m_files.fullPathForFilename("Second.txt");
    // Although the root is ".", the result is absolute, so it can be handed back to readFile and
    // still mean the same file.
    EXPECT_EQ(full, m_folder.file("second/Second.txt"));
    std::string contents;
    EXPECT_TRUE(m_files.readFile(full, contents));
    EXPECT_EQ(contents, "second");
    ASSERT_EQ(::chdir(here), 0);
    std::free(here);
}
