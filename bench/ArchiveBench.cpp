// Keyed archive files: one save (backup written, then copied over the file) and one load of
// a player-sized archive of about 30 KB of JSON, and each layer on its own, to see where the
// time goes.
#include "SampleData.h"

#include "kit/QXBase64Encode.h"
#include "kit/QXCoder.h"
#include "kit/QXCoding.h"
#include "kit/QXEncryptRC4.h"
#include "kit/QXJSON.h"
#include "kit/QXKeyedArchiver.h"
#include "kit/QXNumber.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

using namespace qorvex;

namespace {

// The same key is used to write and to read, so the read benchmark opens what this program
// archived. The cipher stage passes it as raw bytes with its strlen, without the closing zero.
const char* const kKey = "kVesperLedgerCipher";

// One machine's saved state.
class MachineState : public QXCoding {
public:
    explicit MachineState(int type) : m_nType(type) {}
    // The values derive from the type alone, so the archive is the same on each run while the
    // machines differ. Type 4 gives isUnlocked true, lineBet 20000, freeSpinCount 12 and reelStops
    // 4, 11, 18, 25, 32.
    void encodeWithCoder(QXCoder* coder) override {
        coder->encodeIntForKey(m_nType, "slotsType");
        coder->encodeBoolForKey(m_nType % 2 == 0, "isUnlocked");
        coder->encodeIntForKey(25, "lineCount");
        coder->encodeInt64ForKey(5000LL * m_nType, "lineBet");
        coder->encodeIntForKey(m_nType * 3, "freeSpinCount");
        // The LL suffix makes the product 64-bit. From type 18 on (2222222202) it no longer fits a
        // 32-bit int, and the archive goes up to type 60.
        coder->encodeInt64ForKey(123456789LL * m_nType, "totalWin");
        coder->encodeDoubleForKey(1712482215.25 + m_nType, "lastPlayed");
        engine::Array* stops = engine::Array::create();
        for (int reel = 0; reel < 5; ++reel) {
            stops->addObject(QXNumber::create(reel * 7 + m_nType));
        }
        coder->encodeArrayForKey(stops, "reelStops");
    }
    // Restores nothing: an object given to this keeps the type from its constructor.
    void initWithCoder(QXCoder*) override {}

private:
    int m_nType;
};

// A purchase record.
class Purchase : public QXCoding {
public:
    explicit Purchase(int index) : m_nIndex(index) {}
    // Index 7 gives product number 1, transaction number 100007, productType 2, amount 8000000 and
    // a date of 1700025200, seven hours after that of index 0. The product repeats every six
    // records, the transaction does not.
    void encodeWithCoder(QXCoder* coder) override {
        coder->encodeStringForKey(
            engine::String::create("com.brimvale.coins." + std::to_string(m_nIndex % 6)), "productId");
        coder->encodeStringForKey(
            engine::String::create("GPA.3312-4471-" + std::to_string(100000 + m_nIndex)), "transactionId");
        coder->encodeIntForKey(m_nIndex % 6 + 1, "productType");
        coder->encodeInt64ForKey(1000000LL * (m_nIndex + 1), "amount");
        coder->encodeDoubleForKey(1700000000.0 + m_nIndex * 3600.0, "purchaseDate");
    }
    void initWithCoder(QXCoder*) override {}

private:
    int m_nIndex;
};

// The player: settings, balances, machines, purchases, missions and counters, ~30 KB of JSON.
engine::Dictionary* playerArchive() {
    // The caller gets no reference of its own. One that still needs the dictionary after draining
    // the autorelease pool must retain it first and release it at the end.
    engine::Dictionary* root = engine::Dictionary::create();
    engine::Dictionary* user = engine::Dictionary::create();
    user->setObject(QXNumber::create(987654321LL), "coins");
    user->setObject(QXNumber::create(42), "gems");
    user->setObject(QXNumber::create(57), "level");
    user->setObject(QXNumber::create(1234567.5), "exp");
    engine::Dictionary* machines = engine::Dictionary::create();
    for (int type = 1; type <= 60; ++type) {
        // The reference that comes with new is handed to the pool, so nothing here has to release
        // the machine.
        machines->setObject(engine::autoreleased(new MachineState(type)), "Slots_" + std::to_string(type));
    }
    user->setObject(machines, "slotsData");
    root->setObject(user, "gameUser");
    engine::Dictionary* purchases = engine::Dictionary::create();
    // The dictionary key is the same text that the record encodes as its transactionId. It is
    // unique for each i, so the 60 entries do not replace one another.
    for (int i = 0; i < 60; ++i) {
        purchases->setObject(engine::autoreleased(new Purchase(i)),
                             "GPA.3312-4471-" + std::to_string(100000 + i));
    }
    root->setObject(purchases, "iapInfo");
    engine::Array* missions = engine::Array::create();
    for (int i = 0; i < 80; ++i) {
        engine::Dictionary* mission = engine::Dictionary::create();
        mission->setObject(QXNumber::create(i), "achievementId");
        // Status cycles through 1 to 4. The last mission, i = 79, has status 4, progress 1343 and
        // the title "Spin 790 times".
        mission->setObject(QXNumber::create(i % 4 + 1), "status");
        mission->setObject(QXNumber::create(i * 17), "progress");
        mission->setObject(engine::String::create("Spin " + std::to_string(i * 10) + " times"), "title");
        missions->addObject(mission);
    }
    root->setObject(missions, "achievements");
    return root;
}

// The folder is made on the first call and stays until the program ends. Files left in it by one
// benchmark can therefore be read by a later one, which the comparison and read stages rely on.
const benchdata::TempFolder& folder() {
    static benchdata::TempFolder shared("archive");
    return shared;
}

// Runs the first two layers of a write: the coder turns the objects into plain dictionaries, then
// the JSON writer makes the text. Callers copy or retain the result before they drain the pool.
engine::String* jsonText(engine::Dictionary* archive) {
    return QXJSON::create()->stringWithObject(QXCoder::getEncodeDictionary(archive));
}

// The whole save, as the game runs it after a spin.
void BM_ArchiveWrite(benchmark::State& state) {
    engine::Log::silence();
    engine::Dictionary* archive = playerArchive();
    // The loop drains the pool in each iteration, so without this reference the archive could be
    // gone after the first one.
    archive->retain();
    const std::string path = folder().path() + "userdata.bin";
    state.counters["json_bytes"] = static_cast<double>(jsonText(archive)->length());
    for (auto _ : state) {
        if (!QXKeyedArchiver::archiveDictionarytoFile(archive, kKey, path.c_str())) {
            state.SkipWithError("the archive was not written");
        }
        // Draining inside the timed loop counts the release of the temporary objects as part of
        // the save, and keeps them from piling up over the iterations.
        engine::AutoreleasePool::shared().drain();
    }
    archive->release();
}
BENCHMARK(BM_ArchiveWrite)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ArchiveRead(benchmark::State& state) {
    engine::Dictionary* archive = playerArchive();
    const std::string path = folder().path() + "userdata.bin";
    // Writes its own input, outside the timing, so this benchmark does not depend on the write
    // benchmark having run. The archive is not needed afterwards and can go with the drain.
    QXKeyedArchiver::archiveDictionarytoFile(archive, kKey, path.c_str());
    engine::AutoreleasePool::shared().drain();
    for (auto _ : state) {
        if (!QXKeyedArchiver::unarchiveFromFile(kKey, path.c_str())) {
            state.SkipWithError("the archive did not read");
        }
        engine::AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_ArchiveRead)->Repetitions(9)->ReportAggregatesOnly(true);

// The layers of a write.
void BM_WriteStage1_Code(benchmark::State& state) {
    engine::Dictionary* archive = playerArchive();
    archive->retain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QXCoder::getEncodeDictionary(archive));
        engine::AutoreleasePool::shared().drain();
    }
    archive->release();
}
BENCHMARK(BM_WriteStage1_Code);

void BM_WriteStage2_Json(benchmark::State& state) {
    // Only the encoded tree is kept. The player's objects are needed just to make it and may go
    // with the drain before the loop.
    engine::Dictionary* tree = QXCoder::getEncodeDictionary(playerArchive());
    tree->retain();
    engine::AutoreleasePool::shared().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QXJSON::create()->stringWithObject(tree));
        engine::AutoreleasePool::shared().drain();
    }
    tree->release();
}
BENCHMARK(BM_WriteStage2_Json);

void BM_WriteStage3_Rc4(benchmark::State& state) {
    // A std::string copy, so the text outlives the engine string that the drain may free.
    const std::string text = jsonText(playerArchive())->getString();
    engine::AutoreleasePool::shared().drain();
    // RC4 is a stream cipher: the output is exactly as long as the input, so a buffer of the
    // text's size is enough.
    std::string out(text.size(), '\0');
    for (auto _ : state) {
        QXEncryptRC4RC4(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                        reinterpret_cast<const unsigned char*>(kKey), std::strlen(kKey),
                        reinterpret_cast<unsigned char*>(&out[0]), nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WriteStage3_Rc4);

// Encodes the plain JSON text instead of its cipher. Both have the same length, and Base64 turns
// each three bytes into four characters whatever they hold.
void BM_WriteStage4_Base64(benchmark::State& state) {
    const std::string text = jsonText(playerArchive())->getString();
    engine::AutoreleasePool::shared().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            QXBase64Encode::encode(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    }
}
BENCHMARK(BM_WriteStage4_Base64);

void BM_WriteStage5_PropertyList(benchmark::State& state) {
    engine::Dictionary* file = engine::Dictionary::create();
    file->setObject(QXEncryptRC4::encrypt(jsonText(playerArchive()), kKey), "kQXKeyedArchiverKey");
    file->retain();
    engine::AutoreleasePool::shared().drain();
    std::string xml;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::PropertyList::serialize(file, xml));
    }
    // Read after the loop, because the text is only filled by the serializing inside it.
    state.counters["file_bytes"] = static_cast<double>(xml.size());
    file->release();
}
BENCHMARK(BM_WriteStage5_PropertyList);

// The file system's part: the backup and the file written over in place the way the archive
// writes them (first byte spoilt, the rest, the length, the first byte).
bool overwriteInPlace(const std::string& path, const std::string& bytes) {
    // Opened without O_TRUNC, so the old content stays until it is written over. O_CREAT covers
    // the first iteration, when there is no file yet.
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return false;
    }
    const char spoilt = '\0';
    // The order matters: the right first byte returns only after the rest and the length are in
    // place, so a file left half written begins with a zero byte. For "abcd": zero at 0, "bcd" at
    // 1, length 4, then "a" at 0. The length step cuts off the tail of a longer old file. A short
    // write counts as failure and ends the chain. The bytes must not be empty, since size() - 1
    // would wrap round.
    bool written = ::pwrite(descriptor, &spoilt, 1, 0) == 1 &&
                   ::pwrite(descriptor, bytes.data() + 1, bytes.size() - 1, 1) ==
                       static_cast<ssize_t>(bytes.size() - 1) &&
                   ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 &&
                   ::pwrite(descriptor, bytes.data(), 1, 0) == 1;
    // The close comes first in the condition so that the descriptor is closed even when a write
    // failed.
    return ::close(descriptor) == 0 && written;
}

void BM_WriteStage6_Files(benchmark::State& state) {
    engine::Dictionary* file = engine::Dictionary::create();
    file->setObject(QXEncryptRC4::encrypt(jsonText(playerArchive()), kKey), "kQXKeyedArchiverKey");
    std::string xml;
    engine::PropertyList::serialize(file, xml);
    // Nothing is retained here, as the loop needs only the serialized text, which is a std::string
    // outside the pool.
    engine::AutoreleasePool::shared().drain();
    const std::string backup = folder().path() + "stage.bin.bk";
    const std::string target = folder().path() + "stage.bin";
    for (auto _ : state) {
        // The target is touched only once the backup has been written whole.
        if (!overwriteInPlace(backup, xml) || !overwriteInPlace(target, xml)) {
            state.SkipWithError("the files were not written");
        }
    }
}
BENCHMARK(BM_WriteStage6_Files);

// For comparison: the same two files written by emptying them first (the property-list
// writer's way), and the POSIX copy that a read uses to put a backup back.
void BM_Compare_TruncatingWrites(benchmark::State& state) {
    engine::Dictionary* file = engine::Dictionary::create();
    file->setObject(QXEncryptRC4::encrypt(jsonText(playerArchive()), kKey), "kQXKeyedArchiverKey");
    file->retain();
    engine::AutoreleasePool::shared().drain();
    const std::string backup = folder().path() + "stage.bin.bk";
    const std::string target = folder().path() + "stage.bin";
    for (auto _ : state) {
        // This call starts from the dictionary, so its time includes the serializing that the
        // in-place stage does before its loop.
        benchmark::DoNotOptimize(engine::PropertyList::writeDictionary(file, backup));
        benchmark::DoNotOptimize(QXKeyedArchiver::copyFileWithPosixWay(backup.c_str(), target.c_str()));
    }
    file->release();
}
BENCHMARK(BM_Compare_TruncatingWrites);

void BM_Compare_PosixCopy(benchmark::State& state) {
    // Reads the backup left by the benchmarks before it, so a filtered run must include one of
    // them. The copy goes to a separate file, leaving stage.bin as it was for the read stage.
    const std::string source = folder().path() + "stage.bin.bk";
    const std::string target = folder().path() + "copy.bin";
    for (auto _ : state) {
        benchmark::DoNotOptimize(QXKeyedArchiver::copyFileWithPosixWay(source.c_str(), target.c_str()));
    }
}
BENCHMARK(BM_Compare_PosixCopy);

// The layers of a read.
void BM_ReadStage1_PropertyList(benchmark::State& state) {
    // Needs the stage.bin written by the file benchmarks registered earlier.
    const std::string path = folder().path() + "stage.bin";
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::PropertyList::readDictionary(path));
        engine::AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_ReadStage1_PropertyList);

void BM_ReadStage2_Base64AndRc4(benchmark::State& state) {
    engine::String* cipher = QXEncryptRC4::encrypt(jsonText(playerArchive()), kKey);
    cipher->retain();
    engine::AutoreleasePool::shared().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QXEncryptRC4::decrypt(cipher, kKey));
        engine::AutoreleasePool::shared().drain();
    }
    cipher->release();
}
BENCHMARK(BM_ReadStage2_Base64AndRc4);

void BM_ReadStage3_Json(benchmark::State& state) {
    engine::String* text = jsonText(playerArchive());
    // Each iteration parses the characters inside this string, so it must survive the drains.
    text->retain();
    engine::AutoreleasePool::shared().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QXJSON::create()->objectWithString(text->getCString(), text->length()));
        engine::AutoreleasePool::shared().drain();
    }
    text->release();
}
BENCHMARK(BM_ReadStage3_Json);

void BM_ReadStage4_Decode(benchmark::State& state) {
    engine::String* text = jsonText(playerArchive());
    // The tree goes through JSON text and back, so decoding starts from what the parser yields, as
    // in a real read, and not from the encoder's own output.
    auto* tree = engine::cast<engine::Dictionary>(QXJSON::create()->objectWithString(text->getCString()));
    tree->retain();
    engine::AutoreleasePool::shared().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QXCoder::getDecodeDictionary(tree));
        engine::AutoreleasePool::shared().drain();
    }
    tree->release();
}
BENCHMARK(BM_ReadStage4_Decode);

} // namespace

// Supplies main, which runs the benchmarks in the order of their registration, so the file stages
// come before those that read their files.
BENCHMARK_MAIN();
