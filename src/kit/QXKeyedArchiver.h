#pragma once

namespace engine {
class Dictionary;
}

namespace qorvex {

// The game's save files: enciphered keyed archives.
//
// A file is an XML property list whose root dictionary holds one string under
// "kQXKeyedArchiverKey": the Base64 text of the RC4 cipher, under the caller's key text, of
// the compact JSON of the coded dictionary (saved objects as coder records).
//
// A write goes to the backup "<path>.bk" first and is then copied over the file, so the
// backup always holds the latest write. Both are written in place, their first byte last, so
// a write cut short leaves a file that is no property list. A read falls back to the backup
// when the file exists but is no property list, or when the file is missing; the backup is
// then copied back over the file. A file that reads but cannot be deciphered or decoded is
// reported and left alone. Every failure is sent as the analytics event
// "QXKeyedArchiverExceptionNew". Paths are full paths (in the writable folder).
//
//     const std::string path = engine::FileUtils::shared().writablePath() + "GameStatistics.bin";
//     QXKeyedArchiver::archiveDictionarytoFile(root, key, path.c_str());
//     bool ok = false;
//     engine::Dictionary* saved = QXKeyedArchiver::unarchiveFromFile(key, path.c_str(), &ok);
class QXKeyedArchiver {
public:
    QXKeyedArchiver() = delete;

    // True when the file was written. False after an event when a step fails; false without
    // an event when an argument is null or empty.
    static bool archiveDictionarytoFile(const engine::Dictionary* dictionary, const char* key,
                                        const char* path);
    // The decoded dictionary (records become QXCoders), autoreleased, or null. `ok` (may be
    // null) is true for a good read and for a missing file without a readable backup, false
    // for every other null result; a null or empty key or path gives null with `ok` false and
    // no event.
    static engine::Dictionary* unarchiveFromFile(const char* key, const char* path, bool* ok = nullptr);

    // Copies the file through the Java layer; false at once when either path is null.
    static bool copyFile(const char* source, const char* destination);
    // Copies the file with POSIX calls, replacing the destination (created 0644); false when
    // either path is null or a step fails.
    static bool copyFileWithPosixWay(const char* source, const char* destination);
};

} // namespace qorvex
