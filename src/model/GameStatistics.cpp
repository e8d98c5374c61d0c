/*
 * Counts spins, free spins and bonus games per machine in three dictionaries that change in memory
 * and reach the disk through save(). Both factories build an instance with empty tables and then
 * call load(), which replaces all three tables when the archive holds a record and otherwise
 * leaves them empty. The getters and the adding methods build their key the same way, so a count
 * is found where it was put. save() and load() must use the same path, cipher key and record key,
 * or the counts read as missing.
 */
#include "model/GameStatistics.h"

#include "model/SaveFiles.h"

#include "config/GameConfig.h"

#include "kit/SharedInstance.h"

#include "kit/BuildSettings.h"
#include "kit/DictionaryPath.h"
#include "kit/QXCoder.h"
#include "kit/QXKeyedArchiver.h"
#include "kit/QXNumber.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Numeric.h"
#include "engine/base/String.h"

#include <string>

using qorvex::QXCoder;
using qorvex::QXNumber;

namespace {

// These texts are stored in the archive: after a change of one, the counts saved under the old
// text are no longer found.
const char* const kRecordKey = "GameStatistics";
const char* const kSpinCountKey = "SpinCountStatistics";
const char* const kFreeSpinCountKey = "FreeSpinCountStatistics";
const char* const kMiniGameCountKey = "MiniGameCountStatistics";

std::string archivePath() {
    return engine::FileUtils::shared().writablePath() + SaveFiles::kStatistics;
}

// An entry that is a QXNumber is read directly; one of another kind, or none, is left to
// intAtPath() with 0 as the default.
int countOf(const engine::Dictionary* table, const std::string& key) {
    if (auto* number = engine::cast<QXNumber>(objectAtPath(table, key, nullptr))) {
        return number->intValue();
    }
    return intAtPath(table, key, 0);
}

int countOf(const engine::Dictionary* table, int slotsType) {
    return countOf(table, slotsKey(slotsType));
}

// Runs at every spin: the machine's key is made once for the read and the write.
void addTo(engine::Dictionary* table, int slotsType, int n) {
    const std::string key = slotsKey(slotsType);
    // The sum is made in 64 bits and then clamped, so 2147483647 plus 1 stays 2147483647 instead
    // of wrapping to a negative count.
    const int count = engine::clampToInt(static_cast<long long>(countOf(table, key)) + n);
    table->setObject(QXNumber::create(count), key);
}

// Gives the instance a dictionary of its own, so later counting does not write into the decoded
// record.
engine::Dictionary* tableCopy(engine::Dictionary* table) {
    return engine::Dictionary::createWithDictionary(table);
}

qorvex::SharedInstance<GameStatistics> s_statistics;

} // namespace

GameStatistics* GameStatistics::getInstance() {
    return s_statistics.get([] {
        GameStatistics* statistics = new GameStatistics();
        statistics->load();
        return statistics;
    });
}

GameStatistics* GameStatistics::create() {
    GameStatistics* statistics = new GameStatistics();
    statistics->load();
    return engine::autoreleased(statistics);
}

GameStatistics::GameStatistics()
    : m_pSpinCounts(engine::Dictionary::create()), m_pFreeSpinCounts(engine::Dictionary::create()),
      m_pMiniGameCounts(engine::Dictionary::create()) {}

void GameStatistics::load() {
    const std::string path = archivePath();
    engine::Dictionary* root = qorvex::QXKeyedArchiver::unarchiveFromFile(
        qorvex::BuildSettings::current().statisticsKey.c_str(), path.c_str());
    // Without an archive or a record of the right class the empty tables from the constructor stay
    // in use.
    if (QXCoder* record =
            root ? engine::cast<QXCoder>(root->objectForKey(std::string(kRecordKey))) : nullptr) {
        initWithCoder(record);
    }
}

int GameStatistics::getSpinCount(int slotsType) const {
    return countOf(m_pSpinCounts, slotsType);
}
int GameStatistics::getFreeSpinCount(int slotsType) const {
    return countOf(m_pFreeSpinCounts, slotsType);
}
int GameStatistics::getMiniGameCount(int slotsType) const {
    return countOf(m_pMiniGameCounts, slotsType);
}

void GameStatistics::statisticsSpinCount(int slotsType, int n) {
    addTo(m_pSpinCounts, slotsType, n);
}
void GameStatistics::statisticsFreeSpinCount(int slotsType, int n) {
    addTo(m_pFreeSpinCounts, slotsType, n);
}
void GameStatistics::statisticsMiniGameCount(int slotsType, int n) {
    addTo(m_pMiniGameCounts, slotsType, n);
}

bool GameStatistics::save() {
    engine::Dictionary* root = engine::Dictionary::create();
    root->setObject(QXCoder::getObjectDictionary(this), kRecordKey);
    const std::string path = archivePath();
    return qorvex::QXKeyedArchiver::archiveDictionarytoFile(
        root, qorvex::BuildSettings::current().statisticsKey.c_str(), path.c_str());
}

void GameStatistics::encodeWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    coder->encodeDictionaryForKey(m_pSpinCounts, kSpinCountKey);
    coder->encodeDictionaryForKey(m_pFreeSpinCounts, kFreeSpinCountKey);
    coder->encodeDictionaryForKey(m_pMiniGameCounts, kMiniGameCountKey);
}

void GameStatistics::initWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    // The tables are replaced, not merged: counts added before decoding are lost.
    m_pSpinCounts = tableCopy(coder->decodeDictionaryForKey(kSpinCountKey));
    m_pFreeSpinCounts = tableCopy(coder->decodeDictionaryForKey(kFreeSpinCountKey));
    m_pMiniGameCounts = tableCopy(coder->decodeDictionaryForKey(kMiniGameCountKey));
}
