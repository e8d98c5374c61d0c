#include "kit/QXKeyedArchiver.h"

#include "kit/KitPlatformDelegate.h"
#include "kit/QXCoder.h"
#include "kit/QXEncryptRC4.h"
#include "kit/QXError.h"
#include "kit/QXJSON.h"

#include "engine/base/Descriptor.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qorvex {

namespace {

const char* const kArchiveKey = "kQXKeyedArchiverKey";
const char* const kBackupSuffix = ".bk";
const char* const kEventName = "QXKeyedArchiverExceptionNew";
const char* const kArchiveException = "ArchiveException";
const char* const kUnarchiveException = "UnarchiveException";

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

// Writes the bytes (a property list, so never empty) over the file in place, which costs far
// less than emptying the file first. Its first byte is spoilt first and put back last, so a
// write cut short at any point leaves a file that does not read as a property list.
bool overwrite(const std::string& path, const std::string& bytes) {
    if (bytes.empty()) {
        return false;
    }
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return false;
    }
    const char spoilt = '\0';
    bool written = engine::Descriptor::writeAllAt(descriptor, &spoilt, 1, 0) &&
                   engine::Descriptor::writeAllAt(descriptor, bytes.data() + 1, bytes.size() - 1, 1) &&
                   ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 &&
                   engine::Descriptor::writeAllAt(descriptor, bytes.data(), 1, 0);
    return ::close(descriptor) == 0 && written;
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

// The archive at the path; `good` as the `ok` of unarchiveFromFile.
engine::Dictionary* unarchive(const char* key, const char* path, bool& good) {
    const std::string backup = std::string(path) + kBackupSuffix;
    engine::Dictionary* file = nullptr;
    if (!exists(path)) {
        if (!exists(backup)) {
            good = true;
            return nullptr;
        }
        // The file went missing after its backup was written: the backup is the latest save.
        // A backup that does not read is a first save cut short: nothing was saved.
        file = engine::PropertyList::readDictionary(backup);
        if (!file) {
            good = true;
            return nullptr;
        }
        QXKeyedArchiver::copyFileWithPosixWay(backup.c_str(), path);
    } else {
        file = engine::PropertyList::readDictionary(path);
        if (!file) {
            report(kUnarchiveException, "ReadToDictionaryError");
            if (!exists(backup)) {
                report(kUnarchiveException, "ReadBackupToDictionaryError");
                return nullptr;
            }
            file = engine::PropertyList::readDictionary(backup);
            if (!file) {
                report(kUnarchiveException, "BackupFileExistButFailed");
                report(kUnarchiveException, "ReadBackupToDictionaryError");
                return nullptr;
            }
            QXKeyedArchiver::copyFileWithPosixWay(backup.c_str(), path);
        }
    }

    auto* cipher = engine::cast<engine::String>(file->objectForKey(std::string(kArchiveKey)));
    if (!cipher || cipher->empty()) {
        report(kUnarchiveException, "ReadJsonStringError");
        return nullptr;
    }
    engine::String* text = QXEncryptRC4::decrypt(cipher, key);
    auto* root = engine::cast<engine::Dictionary>(
        text ? QXJSON::create()->objectWithString(text->getCString(), text->length()) : nullptr);
    if (!root) {
        report(kUnarchiveException, "DecodeJsonError");
        return nullptr;
    }
    good = true;
    return QXCoder::getDecodeDictionary(root);
}

} // namespace

bool QXKeyedArchiver::archiveDictionarytoFile(const engine::Dictionary* dictionary, const char* key,
                                              const char* path) {
    if (!dictionary || !isGiven(key) || !isGiven(path)) {
        return false;
    }
    engine::Dictionary* tree = QXCoder::getEncodeDictionary(dictionary);
    QXError* error = nullptr;
    engine::String* text = QXJSON::create()->stringWithObject(tree, &error);
    if (!text || error) {
        report(kArchiveException, "EncodeJsonError");
        return false;
    }
    engine::Dictionary* file = engine::Dictionary::create();
    file->setObject(QXEncryptRC4::encrypt(text, key), kArchiveKey);
    std::string xml;
    const std::string backup = std::string(path) + kBackupSuffix;
    if (!engine::PropertyList::serialize(file, xml) || !overwrite(backup, xml)) {
        report(kArchiveException, "SaveToFileError");
        return false;
    }
    if (!overwrite(path, xml)) {
        report(kArchiveException, "CopyToFileError");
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
