#pragma once

#include <string>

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
// Beside that string the property list holds "kQXKeyedArchiverDigest", "crc32:" and the
// CRC-32 of the string in eight hex digits; a file without it (written before it was added)
// still reads.
//
// A write goes to the backup "<path>.bk" first and is then copied over the file, so the
// backup always holds the latest write. Both are written in place, their first byte last, so
// a write cut short leaves a file that is no property list. A read falls back to the backup
// when the file is missing, is no property list, or is damaged (no archive string, a digest
// that does not match, a text that is not UTF-8 JSON with a dictionary at the root); a
// backup that reads is then copied back over the file. Every failure is sent as the
// analytics event "QXKeyedArchiverExceptionNew". Paths are full paths (in the writable folder).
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
    // null) is true for a good read and when neither the file nor its backup exists, false
    // for every other null result (after the events); a null or empty key or path gives null
    // with `ok` false and no event.
    static engine::Dictionary* unarchiveFromFile(const char* key, const char* path, bool* ok = nullptr);

    // Why the last archiveDictionarytoFile failed, as a sentence naming the file and the
    // system's reason ("cannot write <path>.bk: No space left on device"); empty after a
    // write that succeeded.
    static const std::string& lastWriteFailure();

    // Copies the file through the Java layer; false at once when either path is null.
    static bool copyFile(const char* source, const char* destination);
    // Copies the file with POSIX calls, replacing the destination (created 0644); false when
    // either path is null or a step fails.
    static bool copyFileWithPosixWay(const char* source, const char* destination);
};

} // namespace qorvex
