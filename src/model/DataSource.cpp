#include "model/DataSource.h"

#include "kit/SharedInstance.h"

#include "model/AchievementController.h"
#include "model/AppInfo.h"
#include "model/AppSetting.h"
#include "model/DataSourceDelegate.h"
#include "model/GameStatistics.h"
#include "model/GameUser.h"
#include "model/IAPInfo.h"
#include "model/SaveFiles.h"

#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"
#include "kit/QXKeyedArchiver.h"

#include "platform/QXUmengHelper.h"

#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

#include <cstdio>

using qorvex::QXCoder;
using qorvex::QXKeyedArchiver;

namespace {

const char* const kAppInfoKey = "appInfo";
const char* const kAppSettingKey = "appSetting";
const char* const kGameUserKey = "gameUser";
const char* const kIAPInfoKey = "iapInfo";
// Saves of versions before this one count experience in the old scheme.
const char* const kNewExperienceVersion = "1.12.0";

DataSourceDelegate* s_pDelegate = nullptr;

const char* userDataKey() {
    return qorvex::BuildSettings::current().userDataKey.c_str();
}

void reportReadFailure(const char* failure) {
    engine::Dictionary* attributes = engine::Dictionary::create();
    attributes->setObject(engine::String::create(failure), "ReadUserDataException");
    qorvex::QXUmengHelper::event("QXKeyedArchiverExceptionNew", attributes);
}

// The record of the key decoded into the model, which otherwise stays new.
void decodeInto(qorvex::QXCoding* model, engine::Dictionary* root, const char* key) {
    if (auto* record = engine::cast<QXCoder>(root->objectForKey(std::string(key)))) {
        model->initWithCoder(record);
    }
}

qorvex::SharedInstance<DataSource> s_dataSource;

// A root that holds a player: a record under "gameUser" with its level and coins. A file that
// deciphers to JSON but lacks them was damaged (or is not a player's save).
bool holdsPlayer(engine::Dictionary* root) {
    auto* user = root ? engine::cast<QXCoder>(root->objectForKey(std::string(kGameUserKey))) : nullptr;
    if (!user) {
        return false;
    }
    engine::Dictionary* keys = user->getEncodeDic();
    return keys->objectForKey(std::string("Level")) && keys->objectForKey(std::string("CoinsCount"));
}

bool fileExists(const std::string& path) {
    return engine::FileUtils::shared().isFileExist(path);
}

} // namespace

DataSource* DataSource::sharedDataSource() {
    return s_dataSource.get([] { return new DataSource(); });
}

void DataSource::saveDataSource() {
    if (DataSource* dataSource = s_dataSource.peek()) {
        dataSource->save();
    }
}

void DataSource::setDelegate(DataSourceDelegate* delegate) {
    s_pDelegate = delegate;
}

void DataSource::resetSharedDataSource() {
    s_dataSource.reset();
}

std::string DataSource::userDataPath() {
    return engine::FileUtils::shared().writablePath() + SaveFiles::kUserData;
}

std::string DataSource::userDataBackupPath() {
    return engine::FileUtils::shared().writablePath() + SaveFiles::kUserDataCopy;
}

DataSource::DataSource() {
    load();
}

DataSource::~DataSource() = default;

void DataSource::load() {
    const std::string path = userDataPath();
    const std::string backup = userDataBackupPath();
    bool ok = false;
    engine::Dictionary* root = QXKeyedArchiver::unarchiveFromFile(userDataKey(), path.c_str(), &ok);
    if (holdsPlayer(root)) {
        decode(root);
        m_eLoadOutcome = LoadOutcome::Saved;
        // The copy is made by the platform; where it cannot, here.
        if (!QXKeyedArchiver::copyFile(path.c_str(), backup.c_str())) {
            QXKeyedArchiver::copyFileWithPosixWay(path.c_str(), backup.c_str());
        }
    } else if (!root && ok) {
        // No save: a copy left without it is kept, not overwritten by the new player's saves.
        createNewPlayer(false);
    } else if (!loadCopy()) {
        // "userdata.bin" is unreadable and so is its copy.
        reportReadFailure("LoadUserDataError");
        createNewPlayer(true);
    }
    migrate(m_eLoadOutcome == LoadOutcome::NewPlayer || m_eLoadOutcome == LoadOutcome::Reset);
}

// The copy "userdata_bk.bin" of the last save that loaded; false when it does not read.
bool DataSource::loadCopy() {
    const std::string backup = userDataBackupPath();
    bool ok = false;
    engine::Dictionary* saved = QXKeyedArchiver::unarchiveFromFile(userDataKey(), backup.c_str(), &ok);
    if (holdsPlayer(saved)) {
        decode(saved);
        m_eLoadOutcome = LoadOutcome::Copy;
        return true;
    }
    if (!ok || saved) {
        reportReadFailure("LoadBackupUserDataError");
    }
    return false;
}

void DataSource::createNewPlayer(bool damaged) {
    createModels();
    m_eLoadOutcome = damaged ? LoadOutcome::Reset : LoadOutcome::NewPlayer;
    const std::string path = userDataPath();
    const std::string backup = userDataBackupPath();
    for (const std::string& file : {path, path + ".bk", backup, backup + ".bk"}) {
        if (fileExists(file)) {
            keepAside(file);
        }
    }
}

// Renames the file to the first free name of "<file>.kept", "<file>.kept-2", ...
void DataSource::keepAside(const std::string& file) {
    std::string target = file + ".kept";
    for (int n = 2; fileExists(target); ++n) {
        target = file + ".kept-" + std::to_string(n);
    }
    if (std::rename(file.c_str(), target.c_str()) == 0) {
        m_vKeptAside.push_back(target);
    } else {
        engine::log("cannot keep %s aside as %s", file.c_str(), target.c_str());
    }
}

void DataSource::createModels() {
    m_pAppInfo = AppInfo::create();
    m_pAppSetting = AppSetting::create();
    m_pGameUser = GameUser::create();
    m_pIAPInfo = IAPInfo::create();
}

void DataSource::decode(engine::Dictionary* root) {
    m_pAppInfo = AppInfo::create();
    decodeInto(m_pAppInfo, root, kAppInfoKey);
    m_pAppSetting = AppSetting::create();
    decodeInto(m_pAppSetting, root, kAppSettingKey);
    m_pGameUser = GameUser::create();
    decodeInto(m_pGameUser, root, kGameUserKey);
    m_pIAPInfo = IAPInfo::create();
    decodeInto(m_pIAPInfo, root, kIAPInfoKey);
}

// A save without any version (written by a run that could not learn its version) is of the
// current scheme already: converting it again would drop the progress within the level.
void DataSource::migrate(bool newPlayer) {
    const bool versionKnown = newPlayer || !m_pAppInfo->localAppVersion()->empty();
    if (versionKnown && m_pAppInfo->islocalAppVersionLowerThan(kNewExperienceVersion)) {
        m_pGameUser->correctExp();
    }
    if (m_pAppInfo->updateVersion()) {
        m_pAppInfo->setDidRate(false);
        m_pAppInfo->setPlayGameTimes(0);
        m_pAppInfo->setShowRatePlayTimes(5);
    }
}

bool DataSource::save() {
    engine::Dictionary* root = engine::Dictionary::create();
    root->reserve(4);
    root->setObject(m_pAppInfo, kAppInfoKey);
    root->setObject(m_pAppSetting, kAppSettingKey);
    root->setObject(m_pGameUser, kGameUserKey);
    root->setObject(m_pIAPInfo, kIAPInfoKey);
    const std::string path = userDataPath();
    const bool saved = QXKeyedArchiver::archiveDictionarytoFile(root, userDataKey(), path.c_str()) &&
                       AchievementController::sharedController()->save() &&
                       GameStatistics::getInstance()->save();
    noteSave(saved);
    return saved;
}

void DataSource::noteSave(bool saved) {
    if (saved) {
        m_sSaveFailure.clear();
        return;
    }
    const bool first = m_sSaveFailure.empty();
    m_sSaveFailure = QXKeyedArchiver::lastWriteFailure();
    if (m_sSaveFailure.empty()) {
        m_sSaveFailure = "cannot save the player";
    }
    if (first) {
        engine::log("cannot save the player: %s", m_sSaveFailure.c_str());
        if (s_pDelegate) {
            s_pDelegate->dataSourceSaveDidFail(m_sSaveFailure.c_str());
        }
    }
}
