// Archive reader on arbitrary files. The first byte chooses the set-up: bit 0 puts a good
// backup beside the file, bit 1 writes the bytes as the backup with no file at all. The
// reader must never crash, its ok flag must match its answer, and a file that is no
// property list must give the good backup when there is one.
#include "tests/kit/ArchiveFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace archivetest;

namespace {

const int kBackupVersion = 9;

std::string s_path;
std::string s_backup;
std::string s_goodBackup;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::silence();
    char folder[] = "/tmp/brimvale-archive-fuzz-XXXXXX";
    if (!mkdtemp(folder)) {
        std::abort();
    }
    s_path = std::string(folder) + "/save.bin";
    s_backup = s_path + ".bk";
    s_goodBackup = archiveBytes(std::string(folder) + "/good.bin", kBackupVersion);
    if (s_goodBackup.empty()) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool goodBackup = (data[0] & 1) != 0;
    const bool asBackup = (data[0] & 2) != 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    ::unlink(s_path.c_str());
    ::unlink(s_backup.c_str());
    if (asBackup) {
        writeFile(s_backup, bytes);
    } else {
        writeFile(s_path, bytes);
        if (goodBackup) {
            writeFile(s_backup, s_goodBackup);
        }
    }

    bool ok = false;
    engine::Dictionary* read = QXKeyedArchiver::unarchiveFromFile(kKey, s_path.c_str(), &ok);
    const bool propertyList =
        engine::cast<engine::Dictionary>(engine::PropertyList::parse(bytes.data(), bytes.size())) != nullptr;
    if (read && !ok) {
        __builtin_trap();
    }
    // Nothing and no failure only for a backup alone that does not read (a first save cut short).
    if (!read && ok && !(asBackup && !propertyList)) {
        __builtin_trap();
    }
    if (!asBackup && goodBackup && !propertyList && versionOf(read) != kBackupVersion) {
        __builtin_trap();
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}
