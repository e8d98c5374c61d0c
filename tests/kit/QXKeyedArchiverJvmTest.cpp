// The analytics events of the archive files, as the Java analytics class receives them.
#include "kit/ArchiveFixture.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Integer.h"
#include "kit/BuildSettings.h"
#include "support/JvmFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace archivetest;
using testsupport::JavaRecorder;

namespace {

// The events sent, each as "<attribute key>:<value>".
std::vector<std::string> events() {
    // The calls keep the order in which the recorder lists them, so a test that compares this list
    // also checks the order of the events.
    std::vector<std::string> sent;
    for (const testsupport::JavaCall& call : JavaRecorder::calls("event")) {
        std::vector<std::string> args = call.texts();
        // The second and third texts carry one extra character at each end, which the substr calls
        // take off; both must therefore hold at least one character, or substr throws.
        if (args.size() == 3 && args[0] == "QXKeyedArchiverExceptionNew") {
            sent.push_back(args[1].substr(1, args[1].size() - 2) + ":" +
                           args[2].substr(1, args[2].size() - 2));
        } else {
            // A call of another shape or event name still takes a place in the list, so an
            // unexpected event breaks the comparison instead of going unseen.
            sent.push_back("other event");
        }
    }
    return sent;
}

// What a file of the table below holds.
enum class Kind {
    // No file at all. bytesOf() gives no bytes for this kind and for Empty alike; place() tells
    // them apart by writing nothing here.
    Missing,
    Version1,        // a good archive of contents(1)
    Version2,        // a good archive of contents(2)
    NotPropertyList, // text
    Empty,           // no bytes
    Truncated,       // a good archive cut in the middle
    EmptyString,     // a property list with "" as its archive entry
    NoEntry,         // a property list without the archive entry
    NumberEntry,     // a property list with a number as its archive entry
    WrongKey,        // a good archive under another key text
    GarbageJson,     // text that is no JSON, enciphered under the key
    ArrayJson,       // JSON with an array at its root
    FlippedCipher,   // a good archive with one Base64 character changed
    NotUtf8,         // JSON of a dictionary holding a byte that is no UTF-8, enciphered
};

// Holds one save file and its backup in a temporary folder. place() puts each into a chosen state,
// the test then reads or writes through QXKeyedArchiver, and events() shows what reached Java. The
// log is captured from construction on, so TearDown() sees the lines of the whole test.
class QXKeyedArchiverJvmTest : public testsupport::JvmTest {
protected:
    void TearDown() override {
        // The key texts never reach the log.
        const qorvex::BuildSettings& settings = qorvex::BuildSettings::current();
        for (const std::string& line : m_log.lines()) {
            // The settings' key texts must not be empty: find() reports an empty text in every
            // line, and the check would fail on the first one logged.
            for (const std::string& key : {std::string(kKey), settings.userDataKey, settings.statisticsKey,
                                           settings.achievementKey, settings.adKitDataKey}) {
                EXPECT_EQ(line.find(key), std::string::npos) << line;
            }
        }
        testsupport::JvmTest::TearDown();
    }

    std::string path() const { return m_folder.file("save.bin"); }
    std::string backup() const { return m_folder.file("save.bin.bk"); }

    // Good archives are made at a scratch path, so building the bytes for one file does not touch
    // save.bin or its backup.
    std::string bytesOf(Kind kind) {
        const std::string scratch = m_folder.file("scratch.bin");
        switch (kind) {
        case Kind::Missing:
            return std::string();
        case Kind::Version1:
            return archiveBytes(scratch, 1);
        case Kind::Version2:
            return archiveBytes(scratch, 2);
        case Kind::NotPropertyList:
            return "userdata, but not a property list";
        case Kind::Empty:
            return std::string();
        // Half of the text loses the closing tags, so the failure already shows when the property
        // list is read, before the archive entry is looked at.
        case Kind::Truncated: {
            std::string whole = archiveBytes(scratch, 1);
            return whole.substr(0, whole.size() / 2);
        }
        case Kind::EmptyString:
            return propertyListWith(engine::String::create(""));
        case Kind::NoEntry:
            return propertyListWith(nullptr);
        case Kind::NumberEntry:
            return propertyListWith(engine::Integer::create(7));
        // The digest is taken over the enciphered text, not the JSON, so it matches under either
        // key. The wrong key shows only when the deciphered bytes fail to parse.
        case Kind::WrongKey:
            return archiveBytes(scratch, 1, "kAnotherKeyText");
        case Kind::GarbageJson:
            return enciphered("{\"version\":1,");
        case Kind::ArrayJson:
            return enciphered("[1,2,3]");
        // The byte C3 opens a two-byte UTF-8 sequence, but the bracket after it is no continuation
        // byte. The JSON is well formed apart from that.
        case Kind::NotUtf8:
            return enciphered("{\"version\":1,\"name\":\"\xC3(\"}");
        case Kind::FlippedCipher: {
            std::string whole = archiveBytes(scratch, 1);
            // The tag is 8 characters long, so adding 20 lands on offset 12 of the Base64 text.
            // That is the first character of its fourth group of four, and the swap changes one
            // decoded byte while the text still decodes.
            std::size_t at = whole.find("<string>") + 20;
            whole[at] = whole[at] == 'A' ? 'B' : 'A';
            return whole;
        }
        }
        // Reached only by a value outside the enumerators, since each of them returns above.
        return std::string();
    }

    // The old file is removed first because the cases of a table share one folder; otherwise
    // Missing would find what the case before it left.
    void place(const std::string& file, Kind kind) {
        ::unlink(file.c_str());
        if (kind != Kind::Missing) {
            writeFile(file, bytesOf(kind));
        }
    }

    testsupport::TempFolder m_folder{"archive-events"};
    testsupport::LogCapture m_log;
};

} // namespace

TEST_F(QXKeyedArchiverJvmTest, EveryReadSendsExactlyTheEventsOfItsFailure) {
    const std::string toFile = "ReadToDictionaryError";
    // Sent only when a backup exists and cannot be read. The backup's own cause is not sent: one
    // under the wrong key gives no DecodeJsonError.
    const std::string backupFailed = "BackupFileExistButFailed";
    // Closes every failed read in the table, whether the backup is absent or damaged.
    const std::string noBackup = "ReadBackupToDictionaryError";
    const std::string noString = "ReadJsonStringError";
    const std::string noJson = "DecodeJsonError";
    const std::string noDigest = "ReadDigestError";
    struct Case {
        const char* name;
        Kind target;
        Kind backup;
        int version; // read back; -1 for none
        // Tells a player without a save from a damaged save: both read back no version, but with
        // neither file present this is true.
        bool ok;
        std::vector<std::string> events; // after "UnarchiveException:"
        bool restored;                   // the backup was copied over the file
    };
    // Version 1 is placed only as the file and version 2 only as the backup, so the version read
    // back names the source. For example, a flipped cipher over a wrong-key backup sends
    // ReadDigestError, BackupFileExistButFailed and ReadBackupToDictionaryError, gives -1 and
    // leaves the file alone.
    const Case cases[] = {
        {"nothing saved", Kind::Missing, Kind::Missing, -1, true, {}, false},
        {"a good file", Kind::Version1, Kind::Version2, 1, true, {}, false},
        {"only the backup", Kind::Missing, Kind::Version2, 2, true, {}, true},
        {"only a broken backup",
         Kind::Missing,
         Kind::NotPropertyList,
         -1,
         false,
         {backupFailed, noBackup},
         false},
        {"only an empty backup", Kind::Missing, Kind::Empty, -1, false, {backupFailed, noBackup}, false},
        {"text, good backup", Kind::NotPropertyList, Kind::Version2, 2, true, {toFile}, true},
        {"empty, good backup", Kind::Empty, Kind::Version2, 2, true, {toFile}, true},
        {"cut, good backup", Kind::Truncated, Kind::Version2, 2, true, {toFile}, true},
        {"cut, no backup", Kind::Truncated, Kind::Missing, -1, false, {toFile, noBackup}, false},
        {"text, no backup", Kind::NotPropertyList, Kind::Missing, -1, false, {toFile, noBackup}, false},
        {"text, text backup",
         Kind::NotPropertyList,
         Kind::NotPropertyList,
         -1,
         false,
         {toFile, backupFailed, noBackup},
         false},
        {"text, backup without text",
         Kind::NotPropertyList,
         Kind::EmptyString,
         -1,
         false,
         {toFile, backupFailed, noBackup},
         false},
        // A file that reads as a property list but is damaged gives way to its backup too.
        {"empty string", Kind::EmptyString, Kind::Version2, 2, true, {noString}, true},
        {"no entry", Kind::NoEntry, Kind::Version2, 2, true, {noString}, true},
        {"number entry", Kind::NumberEntry, Kind::Missing, -1, false, {noString, noBackup}, false},
        {"wrong key", Kind::WrongKey, Kind::Version2, 2, true, {noJson}, true},
        {"garbage JSON", Kind::GarbageJson, Kind::Missing, -1, false, {noJson, noBackup}, false},
        {"array JSON", Kind::ArrayJson, Kind::Version2, 2, true, {noJson}, true},
        {"not UTF-8", Kind::NotUtf8, Kind::Missing, -1, false, {noJson, noBackup}, false},
        {"not UTF-8, good backup", Kind::NotUtf8, Kind::Version2, 2, true, {noJson}, true},
        {"flipped cipher", Kind::FlippedCipher, Kind::Version2, 2, true, {noDigest}, true},
        {"flipped cipher, no backup",
         Kind::FlippedCipher,
         Kind::Missing,
         -1,
         false,
         {noDigest, noBackup},
         false},
        {"flipped cipher, damaged backup",
         Kind::FlippedCipher,
         Kind::WrongKey,
         -1,
         false,
         {noDigest, backupFailed, noBackup},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(path(), c.target);
        place(backup(), c.backup);
        const std::string before = readFile(path());
        // Must stand between placing the files and the read: it drops the events of the case
        // before and any sent while the archives were built.
        JavaRecorder::clear();

        // Starts as the opposite of the expected result, so a read that never sets it fails the
        // case.
        bool ok = !c.ok;
        int version = versionOf(QXKeyedArchiver::unarchiveFromFile(kKey, path().c_str(), &ok));
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(ok, c.ok);
        std::vector<std::string> expected;
        for (const std::string& event : c.events) {
            expected.push_back("UnarchiveException:" + event);
        }
        EXPECT_EQ(events(), expected);
        if (c.restored) {
            EXPECT_EQ(readFile(path()), readFile(backup()));
        } else if (c.target != Kind::Missing) {
            EXPECT_EQ(readFile(path()), before) << "the file is left as it was";
        } else {
            // A failed or empty read must not create the file either.
            EXPECT_FALSE(engine::FileUtils::shared().isFileExist(path()));
        }
    }
}

TEST_F(QXKeyedArchiverJvmTest, AFailedWriteSendsItsEventAndAGoodOneNone) {
    engine::Dictionary* dictionary = contents(3);
    EXPECT_TRUE(QXKeyedArchiver::archiveDictionarytoFile(dictionary, kKey, path().c_str()));
    EXPECT_FALSE(QXKeyedArchiver::archiveDictionarytoFile(nullptr, kKey, path().c_str()));
    EXPECT_FALSE(QXKeyedArchiver::archiveDictionarytoFile(dictionary, "", path().c_str()));
    // A null dictionary and an empty key are refused by the return value alone, without an event.
    EXPECT_EQ(events(), std::vector<std::string>{});

    // Deeper than JSON may nest.
    engine::Dictionary* deep = engine::Dictionary::create();
    engine::Dictionary* inner = deep;
    // Each pass hangs a new dictionary in the innermost one and steps into it, giving 601
    // dictionaries with the outer one.
    for (int level = 0; level < 600; ++level) {
        engine::Dictionary* next = engine::Dictionary::create();
        inner->setObject(next, "inner");
        inner = next;
    }
    // A name of its own, because the good write above has already left save.bin.bk behind.
    const std::string unwritten = m_folder.file("deep.bin");
    EXPECT_FALSE(QXKeyedArchiver::archiveDictionarytoFile(deep, kKey, unwritten.c_str()));
    EXPECT_EQ(events(), std::vector<std::string>{"ArchiveException:EncodeJsonError"});
    // The backup is written before the file itself, so its absence shows that the encoding failed
    // before anything was stored.
    EXPECT_FALSE(engine::FileUtils::shared().isFileExist(unwritten + ".bk"));

    JavaRecorder::clear();
    // The parent folders do not exist, so the first write, that of the backup, already fails. This
    // is what separates SaveToFileError from the CopyToFileError below.
    const std::string nowhere = m_folder.file("no/such/folder/save.bin");
    EXPECT_FALSE(QXKeyedArchiver::archiveDictionarytoFile(dictionary, kKey, nowhere.c_str()));
    EXPECT_EQ(events(), std::vector<std::string>{"ArchiveException:SaveToFileError"});

    // The backup is written, but the file is a folder.
    JavaRecorder::clear();
    const std::string folder = m_folder.file("folder.bin");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    EXPECT_FALSE(QXKeyedArchiver::archiveDictionarytoFile(dictionary, kKey, folder.c_str()));
    EXPECT_EQ(events(), std::vector<std::string>{"ArchiveException:CopyToFileError"});
    bool ok = false;
    // The backup beside the folder is complete despite the failed copy: read directly as an
    // archive, it gives version 3.
    EXPECT_EQ(versionOf(QXKeyedArchiver::unarchiveFromFile(kKey, (folder + ".bk").c_str(), &ok)), 3);
}

TEST_F(QXKeyedArchiverJvmTest, CopyFileGoesThroughJava) {
    JavaRecorder::answerBoolean("keyedArchiverCopyFile", true);
    EXPECT_TRUE(QXKeyedArchiver::copyFile("/data/a.bin", "/data/b.bin"));
    std::vector<testsupport::JavaCall> calls = JavaRecorder::calls("keyedArchiverCopyFile");
    // Stops the test here if the count is wrong, as the next line indexes the first call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texts(), (std::vector<std::string>{"/data/a.bin", "/data/b.bin"}));

    JavaRecorder::clear();
    EXPECT_FALSE(QXKeyedArchiver::copyFile("/data/a.bin", nullptr));
    EXPECT_FALSE(QXKeyedArchiver::copyFile(nullptr, "/data/b.bin"));
    // A null path on either side is turned down before Java is called at all.
    EXPECT_EQ(JavaRecorder::count(), 0u);
}
