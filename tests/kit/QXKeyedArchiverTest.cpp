// The archive files themselves: the layers of the format, the backup twin, saves killed at
// any moment and damaged files. The analytics events are checked with a Java VM in
// QXKeyedArchiverJvmTest.
#include "kit/ArchiveFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <random>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace archivetest;

namespace {

class QXKeyedArchiverTest : public testing::Test {
protected:
    std::string path(const std::string& name = "save.bin") const { return m_folder.file(name); }
    std::string backup(const std::string& name = "save.bin") const { return m_folder.file(name + ".bk"); }

    // The version read back, -1 for none; `ok` gets the flag.
    int read(bool& ok, const std::string& file) const {
        ok = false;
        return versionOf(QXKeyedArchiver::unarchiveFromFile(kKey, file.c_str(), &ok));
    }
    int read(bool& ok) const { return read(ok, path()); }

    testsupport::TempFolder m_folder{"archive"};
    testsupport::LogCapture m_log;
};

} // namespace

TEST_F(QXKeyedArchiverTest, WritesBothFilesAndReadsBackCodersAndNumbers) {
    ASSERT_TRUE(QXKeyedArchiver::archiveDictionarytoFile(contents(7), kKey, path().c_str()));
    EXPECT_EQ(readFile(path()), readFile(backup()));

    bool ok = false;
    engine::Dictionary* back = QXKeyedArchiver::unarchiveFromFile(kKey, path().c_str(), &ok);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(versionOf(back), 7);
    auto* coins = engine::cast<QXNumber>(back->objectForKey(std::string("coins")));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->int64Value(), 5000000007LL);
    auto* sound = engine::cast<QXNumber>(back->objectForKey(std::string("sound")));
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->boolValue());
    EXPECT_TRUE(engine::cast<QXNumber>(QXKeyedArchiver::unarchiveFromFile(kKey, path().c_str())
                                           ->objectForKey(std::string("version"))) != nullptr);

    struct stat info {};
    ASSERT_EQ(::stat(path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// The layers, checked by an independent reader: a property list with the string that is
// the Base64 text, without line breaks, of the RC4 cipher of the compact JSON, and beside it
// the CRC-32 of that text.
TEST_F(QXKeyedArchiverTest, TheFileIsAPropertyListOfBase64OfRc4OfCompactJson) {
    if (std::system("python3 -c 'import plistlib' > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 is not available";
    }
    engine::Dictionary* dictionary = engine::Dictionary::create();
    dictionary->setObject(engine::String::create("Brimvale \xE2\x9C\x93"), "name");
    dictionary->setObject(QXNumber::create(2000000), "coins");
    dictionary->setObject(Saved::create("slots", 3), "machine");
    ASSERT_TRUE(QXKeyedArchiver::archiveDictionarytoFile(dictionary, kKey, path().c_str()));

    const std::string script = m_folder.file("read.py");
    writeFile(script,
              "import plistlib, base64, sys, zlib\n"
              "def rc4(key, data):\n"
              "    s = list(range(256)); j = 0\n"
              "    for i in range(256):\n"
              "        j = (j + s[i] + key[i % len(key)]) % 256; s[i], s[j] = s[j], s[i]\n"
              "    i = j = 0; out = bytearray()\n"
              "    for c in data:\n"
              "        i = (i + 1) % 256; j = (j + s[i]) % 256; s[i], s[j] = s[j], s[i]\n"
              "        out.append(c ^ s[(s[i] + s[j]) % 256])\n"
              "    return bytes(out)\n"
              "with open(sys.argv[1], 'rb') as f: d = plistlib.load(f)\n"
              "assert sorted(d.keys()) == ['kQXKeyedArchiverDigest', 'kQXKeyedArchiverKey'], d.keys()\n"
              "text = d['kQXKeyedArchiverKey']\n"
              "assert d['kQXKeyedArchiverDigest'] == 'crc32:%08x' % zlib.crc32(text.encode()), d\n"
              "assert '\\n' not in text and len(text) % 4 == 0\n"
              "plain = rc4(sys.argv[2].encode(), base64.b64decode(text, validate=True))\n"
              "with open(sys.argv[3], 'wb') as f: f.write(plain)\n");
    const std::string json = m_folder.file("plain.json");
    const std::string command = "python3 " + script + " " + path() + " " + kKey + " " + json;
    ASSERT_EQ(std::system(command.c_str()), 0) << readFile(path());
    EXPECT_EQ(readFile(json),
              "{\"name\":\"Brimvale \xE2\x9C\x93\",\"coins\":2000000,"
              "\"machine\":{\"CodingClass\":\"QXCoder\",\"CodingValue\":{\"name\":\"slots\",\"level\":3}}}");
}

TEST_F(QXKeyedArchiverTest, NullOrEmptyArgumentsWriteAndReadNothing) {
    engine::Dictionary* dictionary = contents(1);
    const std::string file = path();
    EXPECT_FALSE(QXKeyedArchiver::archiveDictionarytoFile(nullptr, kKey, file.c_str()));
    EXPECT_FALSE(QXKeyedArchiver::archiveDictionarytoFile(dictionary, nullptr, file.c_str()));
    EXPECT_FALSE(QXKeyedArchiver::archiveDictionarytoFile(dictionary, "", file.c_str()));
    EXPECT_FALSE(QXKeyedArchiver::archiveDictionarytoFile(dictionary, kKey, nullptr));
    EXPECT_FALSE(QXKeyedArchiver::archiveDictionarytoFile(dictionary, kKey, ""));
    EXPECT_FALSE(engine::FileUtils::shared().isFileExist(file));
    EXPECT_FALSE(engine::FileUtils::shared().isFileExist(backup()));

    ASSERT_TRUE(QXKeyedArchiver::archiveDictionarytoFile(dictionary, kKey, file.c_str()));
    bool ok = true;
    EXPECT_EQ(QXKeyedArchiver::unarchiveFromFile(nullptr, file.c_str(), &ok), nullptr);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(QXKeyedArchiver::unarchiveFromFile("", file.c_str(), &ok), nullptr);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(QXKeyedArchiver::unarchiveFromFile(kKey, "", &ok), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(QXKeyedArchiver::unarchiveFromFile(kKey, nullptr), nullptr);
}

TEST_F(QXKeyedArchiverTest, AMissingFileIsNoFailureAndAMissingFileWithABackupReadsTheBackup) {
    bool ok = false;
    EXPECT_EQ(read(ok), -1);
    EXPECT_TRUE(ok);

    writeFile(backup(), archiveBytes(path("scratch.bin"), 4));
    EXPECT_EQ(read(ok), 4);
    EXPECT_TRUE(ok);
    EXPECT_EQ(readFile(path()), readFile(backup())); // copied back

    // A backup that does not read beside no file is a failure, reported as one, and stays.
    ::unlink(path().c_str());
    writeFile(backup(), "not a property list");
    EXPECT_EQ(read(ok), -1);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(engine::FileUtils::shared().isFileExist(path()));
    EXPECT_EQ(readFile(backup()), "not a property list");
}

TEST_F(QXKeyedArchiverTest, APosixCopyReplacesTheWholeDestination) {
    const std::string longer = path("longer");
    const std::string shorter = path("shorter");
    writeFile(longer, std::string(5000, 'L'));
    std::string content;
    for (int i = 0; i < 3000; ++i) {
        content += static_cast<char>(i * 7);
    }
    writeFile(shorter, content);
    EXPECT_TRUE(QXKeyedArchiver::copyFileWithPosixWay(shorter.c_str(), longer.c_str()));
    EXPECT_EQ(readFile(longer), content);

    // Onto itself, also by another name, the file stays whole.
    EXPECT_TRUE(QXKeyedArchiver::copyFileWithPosixWay(longer.c_str(), longer.c_str()));
    ASSERT_EQ(::symlink(longer.c_str(), path("alias").c_str()), 0);
    EXPECT_TRUE(QXKeyedArchiver::copyFileWithPosixWay(path("alias").c_str(), longer.c_str()));
    EXPECT_EQ(readFile(longer), content);

    const std::string fresh = path("fresh");
    EXPECT_FALSE(QXKeyedArchiver::copyFileWithPosixWay(path("missing").c_str(), fresh.c_str()));
    EXPECT_FALSE(engine::FileUtils::shared().isFileExist(fresh));
    EXPECT_FALSE(QXKeyedArchiver::copyFileWithPosixWay(shorter.c_str(), m_folder.path().c_str()));
    EXPECT_FALSE(QXKeyedArchiver::copyFileWithPosixWay(nullptr, fresh.c_str()));
    EXPECT_FALSE(QXKeyedArchiver::copyFileWithPosixWay(shorter.c_str(), nullptr));
    EXPECT_TRUE(QXKeyedArchiver::copyFileWithPosixWay(shorter.c_str(), fresh.c_str()));
    EXPECT_EQ(readFile(fresh), content);
    EXPECT_FALSE(QXKeyedArchiver::copyFile(nullptr, fresh.c_str()));
}

namespace {

// Runs the save in a child process traced by this one, and kills the child at its `stop`-th
// system-call stop (the entry and the exit of each call are a stop each).
enum class Outcome { Killed, Finished, Untraceable };
Outcome killAtSystemCall(int stop, const std::function<void()>& save) {
    pid_t child = ::fork();
    if (child < 0) {
        return Outcome::Untraceable;
    }
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            ::_exit(4);
        }
        ::raise(SIGSTOP);
        save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSTOPPED(status) ||
        ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_EXITKILL)) != 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return Outcome::Untraceable;
    }
    for (int seen = 0;; ++seen) {
        if (seen == stop) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return Outcome::Killed;
        }
        ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed by itself";
            return Outcome::Finished;
        }
    }
}

} // namespace

// A save killed at any of its system calls leaves the previous or the new contents; the first
// save killed leaves nothing or the new contents. Every cut is also a point where the file or
// its backup is half written.
TEST_F(QXKeyedArchiverTest, ASaveKilledAtEverySystemCallReadsAsThePreviousOrTheNewContents) {
    const std::size_t padding = 30000;
    for (bool firstSave : {true, false}) {
        SCOPED_TRACE(firstSave ? "first save" : "later saves");
        ::unlink(path().c_str());
        ::unlink(backup().c_str());
        int previous = -1;
        if (!firstSave) {
            previous = 0;
            ASSERT_TRUE(QXKeyedArchiver::archiveDictionarytoFile(contents(0, padding), kKey, path().c_str()));
        }
        int brokenFiles = 0;
        int brokenBackups = 0;
        int stop = 0;
        for (;; ++stop) {
            const int next = previous + 1;
            Outcome outcome = killAtSystemCall(stop, [&] {
                QXKeyedArchiver::archiveDictionarytoFile(contents(next, padding), kKey, path().c_str());
            });
            if (outcome == Outcome::Untraceable) {
                GTEST_SKIP() << "this system does not let a process trace its child";
            }
            if (outcome == Outcome::Finished) {
                break;
            }
            brokenFiles += engine::FileUtils::shared().isFileExist(path()) &&
                                   !engine::PropertyList::readDictionary(path())
                               ? 1
                               : 0;
            brokenBackups += engine::FileUtils::shared().isFileExist(backup()) &&
                                     !engine::PropertyList::readDictionary(backup())
                                 ? 1
                                 : 0;
            bool ok = false;
            int version = read(ok);
            if (version == -1) {
                // A first save cut short may leave a backup that does not read: a failure
                // (reported), but nothing saved was lost.
                ASSERT_EQ(previous, -1) << "stop " << stop << ": the saved player was lost";
            } else {
                ASSERT_TRUE(ok) << "stop " << stop;
                ASSERT_TRUE(version == previous || version == next)
                    << "stop " << stop << ": read " << version;
                previous = version;
            }
            engine::AutoreleasePool::shared().drain();
        }
        EXPECT_GT(stop, 10);
        EXPECT_GT(brokenBackups, 0);
        if (!firstSave) {
            EXPECT_GT(brokenFiles, 0);
        }
    }
}

// A kill inside one write call can leave any mix of the new bytes and the old ones, but the
// first byte is spoilt until the very end, so such a file never reads and the backup is used.
TEST_F(QXKeyedArchiverTest, AnOverwriteCutShortInsideAWriteNeverReads) {
    const std::string older = archiveBytes(path("scratch.bin"), 1, kKey, 300);
    const std::string newer = archiveBytes(path("scratch.bin"), 2, kKey, 290);
    ASSERT_NE(older.size(), newer.size());
    for (std::size_t cut = 1; cut < newer.size(); cut += 7) {
        std::string mixed = std::string(1, '\0') + newer.substr(1, cut - 1);
        std::string state = cut < older.size() ? mixed + older.substr(cut) : mixed;
        for (const std::string& file : {state, mixed}) {
            writeFile(path(), file);
            writeFile(backup(), newer);
            bool ok = false;
            EXPECT_EQ(read(ok), 2) << cut;
        }
    }
}

// The same with kills at random moments while the child saves version after version. It
// notes in shared memory which version it starts and which it finished.
TEST_F(QXKeyedArchiverTest, ASaveKilledAtRandomMomentsReadsAsThePreviousOrTheNewContents) {
    struct Progress {
        volatile int started;
        volatile int finished;
    };
    void* shared =
        ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = static_cast<Progress*>(shared);
    const std::size_t padding = 30000;
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delay(0, 4000);
    int previous = 0;
    ASSERT_TRUE(QXKeyedArchiver::archiveDictionarytoFile(contents(previous, padding), kKey, path().c_str()));

    for (int round = 0; round < 300; ++round) {
        progress->started = previous;
        progress->finished = previous;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int version = previous + 1;; ++version) {
                progress->started = version;
                if (!QXKeyedArchiver::archiveDictionarytoFile(contents(version, padding), kKey,
                                                              path().c_str())) {
                    ::_exit(3);
                }
                progress->finished = version;
                engine::AutoreleasePool::shared().drain();
            }
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed by itself";
        const int started = progress->started;
        const int finished = progress->finished;

        bool ok = false;
        int version = read(ok);
        ASSERT_TRUE(ok) << "round " << round;
        ASSERT_TRUE(version == finished || version == started)
            << "round " << round << ": read " << version << ", finished " << finished << ", started "
            << started;
        previous = version;
        engine::AutoreleasePool::shared().drain();
    }
    ::munmap(shared, sizeof(Progress));
    EXPECT_GT(previous, 0);
}

// Every cut of a file, and flipped bits anywhere in it, are reported or read; none crashes.
// With a good backup every cut that breaks the property list reads the backup.
TEST_F(QXKeyedArchiverTest, ATruncatedOrBitFlippedFileIsReportedNeverACrash) {
    const std::string good = archiveBytes(path("scratch.bin"), 5, kKey, 200);
    const std::string older = archiveBytes(path("scratch.bin"), 4, kKey, 200);
    ASSERT_FALSE(good.empty());
    for (std::size_t length = 0; length < good.size(); ++length) {
        writeFile(path(), good.substr(0, length));
        ::unlink(backup().c_str());
        bool ok = true;
        int version = read(ok);
        // Only the final line feed can go without breaking the document.
        if (length + 1 == good.size()) {
            EXPECT_EQ(version, 5);
            continue;
        }
        EXPECT_EQ(version, -1) << length;
        EXPECT_FALSE(ok) << length;

        writeFile(path(), good.substr(0, length));
        writeFile(backup(), older);
        EXPECT_EQ(read(ok), 4) << length;
        EXPECT_TRUE(ok);
    }

    std::mt19937 random(99);
    int reported = 0;
    for (int round = 0; round < 600; ++round) {
        std::string damaged = good;
        const int flips = 1 + round % 3;
        for (int i = 0; i < flips; ++i) {
            damaged[random() % damaged.size()] ^= static_cast<char>(1 << (random() % 8));
        }
        writeFile(path(), damaged);
        ::unlink(backup().c_str());
        bool ok = true;
        engine::Dictionary* back = QXKeyedArchiver::unarchiveFromFile(kKey, path().c_str(), &ok);
        EXPECT_EQ(ok, back != nullptr) << round;
        reported += back ? 0 : 1;
        engine::AutoreleasePool::shared().drain();
    }
    EXPECT_GT(reported, 300);
}
