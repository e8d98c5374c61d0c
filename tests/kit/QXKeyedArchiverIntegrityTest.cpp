// Archives that still read as property lists and JSON but are not what was written: a byte
// changed inside the enciphered text is caught by the digest beside it and the backup is read
// instead; files written before the digest existed still read; a write that fails says why.
#include "kit/ArchiveFixture.h"
#include "kit/QXJSON.h"

#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Integer.h"
#include "engine/base/PropertyList.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace archivetest;

namespace {

class QXKeyedArchiverIntegrityTest : public testing::Test {
protected:
    std::string path() const { return m_folder.file("save.bin"); }
    std::string backup() const { return m_folder.file("save.bin.bk"); }

    int read(bool& ok) const {
        ok = false;
        return versionOf(QXKeyedArchiver::unarchiveFromFile(kKey, path().c_str(), &ok));
    }

    // The Base64 text of the file and where it starts.
    static std::size_t textStart(const std::string& bytes) { return bytes.find("<string>") + 8; }
    static std::size_t textLength(const std::string& bytes) {
        return bytes.find("</string>", textStart(bytes)) - textStart(bytes);
    }

    testsupport::TempFolder m_folder{"archive-integrity"};
    testsupport::LogCapture m_log;
};

// The changed character swaps two letters of the Base64 alphabet, so the text still decodes;
// the JSON under it often still parses (a changed letter inside a key or a text), which is
// why only a digest can tell.
char changed(char c) {
    return c == 'A' ? 'B' : 'A';
}

} // namespace

TEST_F(QXKeyedArchiverIntegrityTest, AChangedByteAnywhereInTheTextReadsTheBackup) {
    ASSERT_TRUE(QXKeyedArchiver::archiveDictionarytoFile(contents(2, 200), kKey, path().c_str()));
    const std::string good = readFile(path());
    const std::size_t start = textStart(good);
    const std::size_t length = textLength(good);
    ASSERT_GT(length, 100u);
    for (std::size_t offset :
         {std::size_t(0), std::size_t(1), length / 3, length / 2, length - 5, length - 3}) {
        SCOPED_TRACE(offset);
        std::string damaged = good;
        damaged[start + offset] = changed(damaged[start + offset]);
        writeFile(path(), damaged);
        writeFile(backup(), archiveBytes(m_folder.file("scratch.bin"), 1));

        bool ok = false;
        EXPECT_EQ(read(ok), 1) << "the backup's contents";
        EXPECT_TRUE(ok);
        EXPECT_EQ(readFile(path()), readFile(backup())) << "the good backup is copied back";

        // Without a good backup the damaged file is a failure, never a silent read.
        writeFile(path(), damaged);
        ::unlink(backup().c_str());
        EXPECT_EQ(read(ok), -1);
        EXPECT_FALSE(ok);
        EXPECT_EQ(readFile(path()), damaged) << "a damaged file is left for the caller";
    }
}

TEST_F(QXKeyedArchiverIntegrityTest, TheDigestIsTheCrc32OfTheText) {
    // The CRC-32 of zip and PNG, one bit at a time: files already written carry this figure.
    const auto crc32 = [](const std::string& bytes) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char byte : bytes) {
            crc ^= byte;
            for (int k = 0; k < 8; ++k) {
                crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
            }
        }
        return crc ^ 0xFFFFFFFFu;
    };
    ASSERT_EQ(crc32("123456789"), 0xCBF43926u);
    // Texts of every length modulo 8, short and long.
    for (int items : {0, 1, 2, 3, 5, 8, 13, 200}) {
        SCOPED_TRACE(items);
        ASSERT_TRUE(QXKeyedArchiver::archiveDictionarytoFile(
            contents(items, static_cast<std::size_t>(items) * 3 + 1), kKey, path().c_str()));
        const std::string bytes = readFile(path());
        const std::string text = bytes.substr(textStart(bytes), textLength(bytes));
        char expected[48];
        std::snprintf(expected, sizeof expected, "<string>crc32:%08x</string>",
                      static_cast<unsigned>(crc32(text)));
        EXPECT_NE(bytes.find(expected), std::string::npos) << bytes.substr(0, 400);
    }
}

// The file is written straight, not through the property list writer: it must stay the very
// text that writer gives for the same two entries, whatever the length of the cipher.
TEST_F(QXKeyedArchiverIntegrityTest, TheFileIsThePropertyListOfTextAndDigest) {
    for (int items : {0, 1, 2, 7, 200}) {
        SCOPED_TRACE(items);
        ASSERT_TRUE(QXKeyedArchiver::archiveDictionarytoFile(
            contents(items, static_cast<std::size_t>(items) * 5 + 2), kKey, path().c_str()));
        const std::string bytes = readFile(path());
        engine::Dictionary* file = engine::PropertyList::readDictionary(path());
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file->count(), 2u);
        engine::Dictionary* same = engine::Dictionary::create();
        same->setObject(file->objectForKey(std::string("kQXKeyedArchiverKey")), "kQXKeyedArchiverKey");
        same->setObject(file->objectForKey(std::string("kQXKeyedArchiverDigest")), "kQXKeyedArchiverDigest");
        std::string expected;
        ASSERT_TRUE(engine::PropertyList::serialize(same, expected));
        EXPECT_EQ(bytes, expected);
        EXPECT_EQ(readFile(backup()), bytes);
    }
}

TEST_F(QXKeyedArchiverIntegrityTest, FilesWithoutADigestStillRead) {
    // The form written before the digest: the archive string alone.
    engine::Dictionary* tree = QXCoder::getEncodeDictionary(contents(3));
    engine::String* json = qorvex::QXJSON::create()->stringWithObject(tree);
    ASSERT_NE(json, nullptr);
    writeFile(path(), enciphered(json->getString()));
    bool ok = false;
    EXPECT_EQ(read(ok), 3);
    EXPECT_TRUE(ok);

    // A digest that is not a text, or of another text, does not match.
    engine::Dictionary* file = engine::Dictionary::create();
    file->setObject(qorvex::QXEncryptRC4::encrypt(json, kKey), "kQXKeyedArchiverKey");
    for (engine::Object* digest : {static_cast<engine::Object*>(engine::Integer::create(7)),
                                   static_cast<engine::Object*>(engine::String::create("crc32:00000000"))}) {
        file->setObject(digest, "kQXKeyedArchiverDigest");
        std::string xml;
        ASSERT_TRUE(engine::PropertyList::serialize(file, xml));
        writeFile(path(), xml);
        EXPECT_EQ(read(ok), -1);
        EXPECT_FALSE(ok);
    }
}

TEST_F(QXKeyedArchiverIntegrityTest, AFailedWriteSaysWhichFileAndWhy) {
    // A folder where the backup should be: it cannot be opened for writing.
    ASSERT_EQ(::mkdir(backup().c_str(), 0755), 0);
    EXPECT_FALSE(QXKeyedArchiver::archiveDictionarytoFile(contents(1), kKey, path().c_str()));
    const std::string failure = QXKeyedArchiver::lastWriteFailure();
    EXPECT_NE(failure.find(backup()), std::string::npos) << failure;
    EXPECT_NE(failure.find("Is a directory"), std::string::npos) << failure;

    ::rmdir(backup().c_str());
    EXPECT_TRUE(QXKeyedArchiver::archiveDictionarytoFile(contents(1), kKey, path().c_str()));
    EXPECT_EQ(QXKeyedArchiver::lastWriteFailure(), "");
}
