#include "kit/QXKeyedArchiver.h"

#include "kit/KitPlatformDelegate.h"
#include "kit/QXBase64Encode.h"
#include "kit/QXCoder.h"
#include "kit/QXEncryptRC4.h"
#include "kit/QXError.h"
#include "kit/QXJSON.h"

#include "engine/base/Descriptor.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qorvex {

namespace {

const char* const kArchiveKey = "kQXKeyedArchiverKey";
// The digest of the archive's text, beside it in the same property list. Files written
// before it was added have none and still read; readers that do not know it ignore it.
const char* const kDigestKey = "kQXKeyedArchiverDigest";
const char* const kDigestPrefix = "crc32:";
const char* const kBackupSuffix = ".bk";
const char* const kEventName = "QXKeyedArchiverExceptionNew";
const char* const kArchiveException = "ArchiveException";
// Buffers kept on the thread between saves up to this size (a larger one is given back).
constexpr std::size_t kKeptBytes = 4u << 20;
const char* const kUnarchiveException = "UnarchiveException";

// Why the last write failed; empty after a good one.
std::string& lastWriteFailureText() {
    static std::string text;
    return text;
}

void noteWriteFailure(const char* what, const std::string& path, int error) {
    lastWriteFailureText() = std::string(what) + " " + path + ": " + std::strerror(error);
}

void report(const char* kind, const char* failure) {
    engine::Dictionary* attributes = engine::Dictionary::create();
    attributes->setObject(engine::String::create(failure), kind);
    KitPlatformDelegate::current()->sendEvent(kEventName, attributes);
}

bool isGiven(const char* text) {
    return text && *text;
}

bool exists(const std::string& path) {
    return engine::FileUtils::shared().isFileExist(path);
}

// CRC-32 (the polynomial of zip and PNG): any one changed byte, and any run of changed bits
// up to 32 long, changes it. Eight bytes a step through eight tables (a save holds hundreds of
// kilobytes); the figure is that of the plain byte-wise loop.
std::uint32_t crc32Of(const char* text, std::size_t length) {
    using Tables = std::array<std::array<std::uint32_t, 256>, 8>;
    static const Tables tables = [] {
        Tables made{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            made[0][n] = c;
        }
        for (std::size_t t = 1; t < made.size(); ++t) {
            for (std::uint32_t n = 0; n < 256; ++n) {
                const std::uint32_t previous = made[t - 1][n];
                made[t][n] = made[0][previous & 0xFF] ^ (previous >> 8);
            }
        }
        return made;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto* data = reinterpret_cast<const unsigned char*>(text);
    std::size_t left = length;
    while (left >= 8) {
        const std::uint32_t low =
            crc ^ (static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                   static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24);
        crc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
              tables[4][low >> 24] ^ tables[3][data[4]] ^ tables[2][data[5]] ^ tables[1][data[6]] ^
              tables[0][data[7]];
        data += 8;
        left -= 8;
    }
    for (; left > 0; --left, ++data) {
        crc = tables[0][(crc ^ *data) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string digestOf(const char* cipher, std::size_t length) {
    char text[24];
    std::snprintf(text, sizeof text, "%s%08x", kDigestPrefix, static_cast<unsigned>(crc32Of(cipher, length)));
    return text;
}

std::string digestOf(const std::string& cipher) {
    return digestOf(cipher.data(), cipher.size());
}

// The archive file of the text into `xml`: the property list of the cipher's base64 and its
// digest, spelt as PropertyList::serialize spells that dictionary. Written here in one pass
// into the caller's buffer: base64 needs no escaping, and a save then takes no fresh memory
// for the hundreds of kilobytes of the file.
void writeArchiveFile(const std::string& plain, const char* key, std::string& xml) {
    // Only grown: the three archives of a save differ in size, and a buffer cut to each would
    // be filled with zeros again on every growth.
    thread_local std::string cipher;
    if (cipher.size() < plain.size()) {
        cipher.resize(plain.size());
    }
    if (!plain.empty()) {
        QXEncryptRC4RC4(reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                        reinterpret_cast<const unsigned char*>(key), std::strlen(key),
                        reinterpret_cast<unsigned char*>(&cipher[0]), nullptr);
    }
    xml.clear();
    xml.reserve(std::strlen(engine::PropertyList::xmlHead()) + (plain.size() + 2) / 3 * 4 + 256);
    xml += engine::PropertyList::xmlHead();
    xml += "<dict>\n\t<key>";
    xml += kArchiveKey;
    xml += "</key>\n\t<string>";
    const std::size_t at = xml.size();
    QXBase64Encode::encodeAppend(reinterpret_cast<const unsigned char*>(cipher.data()), plain.size(), xml);
    const std::string digest = digestOf(xml.data() + at, xml.size() - at);
    xml += "</string>\n\t<key>";
    xml += kDigestKey;
    xml += "</key>\n\t<string>";
    xml += digest;
    xml += "</string>\n</dict>\n";
    xml += engine::PropertyList::xmlTail();
    if (cipher.capacity() > kKeptBytes) {
        std::string().swap(cipher);
    }
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points
// past U+10FFFF.
bool isUtf8(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (length - i <= extra || bytes[i + 1] < low || bytes[i + 1] > high) {
            return false;
        }
        for (std::size_t k = 2; k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

// Writes the bytes (a property list, so never empty) over the file in place, which costs far
// less than emptying the file first. Its first byte is spoilt first and put back last, so a
// write cut short at any point leaves a file that does not read as a property list.
bool overwrite(const std::string& path, const std::string& bytes) {
    if (bytes.empty()) {
        return false;
    }
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        noteWriteFailure("cannot open", path, errno);
        return false;
    }
    const char spoilt = '\0';
    bool written = engine::Descriptor::writeAllAt(descriptor, &spoilt, 1, 0) &&
                   engine::Descriptor::writeAllAt(descriptor, bytes.data() + 1, bytes.size() - 1, 1) &&
                   ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 &&
                   engine::Descriptor::writeAllAt(descriptor, bytes.data(), 1, 0);
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        noteWriteFailure("cannot write", path, written ? errno : writeError);
        return false;
    }
    return true;
}

bool copyOpened(int source, int destination) {
    struct stat from {};
    struct stat to {};
    if (::fstat(source, &from) != 0 || ::fstat(destination, &to) != 0) {
        return false;
    }
    // A file copied over itself stays as it is (truncating it first would empty it).
    if (from.st_dev == to.st_dev && from.st_ino == to.st_ino) {
        return true;
    }
    if (::ftruncate(destination, 0) != 0) {
        return false;
    }
    char buffer[1024];
    for (;;) {
        ssize_t got = engine::Descriptor::readSome(source, buffer, sizeof buffer);
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!engine::Descriptor::writeAll(destination, buffer, static_cast<std::size_t>(got))) {
            return false;
        }
    }
}

// One file of an archive read as far as it goes.
struct Attempt {
    enum class Outcome { Missing, NotPropertyList, Damaged, Good };
    Outcome outcome = Outcome::Missing;
    const char* failure = nullptr; // the event of a damaged file
    engine::Dictionary* root = nullptr;
};

// The decoded JSON root of a property list read from an archive file, or null with the
// failure's event name. The text must match its digest when it has one, decipher to UTF-8
// and read as JSON with a dictionary at the root.
engine::Dictionary* decodeArchive(engine::Dictionary* file, const char* key, const char*& failure) {
    auto* cipher = engine::cast<engine::String>(file->objectForKey(std::string(kArchiveKey)));
    if (!cipher || cipher->empty()) {
        failure = "ReadJsonStringError";
        return nullptr;
    }
    if (engine::Object* stored = file->objectForKey(std::string(kDigestKey))) {
        auto* digest = engine::cast<engine::String>(stored);
        if (!digest || digest->getString() != digestOf(cipher->getString())) {
            failure = "ReadDigestError";
            return nullptr;
        }
    }
    engine::String* text = QXEncryptRC4::decrypt(cipher, key);
    auto* root = engine::cast<engine::Dictionary>(
        text && isUtf8(text->getString())
            ? QXJSON::create()->objectWithString(text->getCString(), text->length())
            : nullptr);
    if (!root) {
        failure = "DecodeJsonError";
    }
    return root;
}

Attempt attempt(const std::string& path, const char* key) {
    Attempt result;
    if (!exists(path)) {
        return result;
    }
    engine::Dictionary* file = engine::PropertyList::readDictionary(path);
    if (!file) {
        result.outcome = Attempt::Outcome::NotPropertyList;
        result.failure = "ReadToDictionaryError";
        return result;
    }
    result.root = decodeArchive(file, key, result.failure);
    result.outcome = result.root ? Attempt::Outcome::Good : Attempt::Outcome::Damaged;
    return result;
}

// The archive at the path; `good` as the `ok` of unarchiveFromFile. A file that is missing,
// no property list or damaged gives way to its backup, which is then copied back over it.
engine::Dictionary* unarchive(const char* key, const char* path, bool& good) {
    const std::string backup = std::string(path) + kBackupSuffix;
    Attempt file = attempt(path, key);
    if (file.outcome == Attempt::Outcome::Good) {
        good = true;
        return QXCoder::getDecodeDictionary(file.root);
    }
    const bool backupExists = exists(backup);
    if (file.outcome == Attempt::Outcome::Missing && !backupExists) {
        good = true;
        return nullptr;
    }
    if (file.outcome != Attempt::Outcome::Missing) {
        report(kUnarchiveException, file.failure);
    }
    if (!backupExists) {
        report(kUnarchiveException, "ReadBackupToDictionaryError");
        return nullptr;
    }
    Attempt copy = attempt(backup, key);
    if (copy.outcome != Attempt::Outcome::Good) {
        report(kUnarchiveException, "BackupFileExistButFailed");
        report(kUnarchiveException, "ReadBackupToDictionaryError");
        return nullptr;
    }
    QXKeyedArchiver::copyFileWithPosixWay(backup.c_str(), path);
    good = true;
    return QXCoder::getDecodeDictionary(copy.root);
}

} // namespace

bool QXKeyedArchiver::archiveDictionarytoFile(const engine::Dictionary* dictionary, const char* key,
                                              const char* path) {
    if (!dictionary || !isGiven(key) || !isGiven(path)) {
        return false;
    }
    lastWriteFailureText().clear();
    engine::Dictionary* tree = QXCoder::getEncodeDictionary(dictionary);
    QXError* error = nullptr;
    engine::String* text = QXJSON::create()->stringWithObject(tree, &error);
    if (!text || error) {
        lastWriteFailureText() = std::string("cannot write the archive ") + path + " as JSON";
        report(kArchiveException, "EncodeJsonError");
        return false;
    }
    thread_local std::string xml;
    writeArchiveFile(text->getString(), key, xml);
    const std::string backup = std::string(path) + kBackupSuffix;
    const char* failure = !overwrite(backup, xml) ? "SaveToFileError"
                          : !overwrite(path, xml) ? "CopyToFileError"
                                                  : nullptr;
    if (xml.capacity() > kKeptBytes) {
        std::string().swap(xml);
    }
    if (failure) {
        report(kArchiveException, failure);
        return false;
    }
    return true;
}

engine::Dictionary* QXKeyedArchiver::unarchiveFromFile(const char* key, const char* path, bool* ok) {
    bool good = false;
    engine::Dictionary* dictionary = isGiven(key) && isGiven(path) ? unarchive(key, path, good) : nullptr;
    if (ok) {
        *ok = good;
    }
    return dictionary;
}

const std::string& QXKeyedArchiver::lastWriteFailure() {
    return lastWriteFailureText();
}

bool QXKeyedArchiver::copyFile(const char* source, const char* destination) {
    if (!source || !destination) {
        return false;
    }
    return KitPlatformDelegate::current()->copyFile(source, destination);
}

bool QXKeyedArchiver::copyFileWithPosixWay(const char* source, const char* destination) {
    if (!source || !destination) {
        return false;
    }
    int from = ::open(source, O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        return false;
    }
    int to = ::open(destination, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    bool copied = to >= 0 && copyOpened(from, to);
    ::close(from);
    if (to >= 0 && ::close(to) != 0) {
        copied = false;
    }
    return copied;
}

} // namespace qorvex
