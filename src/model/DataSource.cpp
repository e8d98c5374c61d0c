#include "model/DataSource.h"

#include "kit/SharedInstance.h"

#include "model/AchievementController.h"
#include "model/AppInfo.h"
#include "model/AppSetting.h"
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
#include "engine/base/String.h"

using qorvex::QXCoder;
using qorvex::QXKeyedArchiver;

namespace {

const char* const kAppInfoKey = "appInfo";
const char* const kAppSettingKey = "appSetting";
const char* const kGameUserKey = "gameUser";
const char* const kIAPInfoKey = "iapInfo";
// Saves of versions before this one count experience in the old scheme.
const char* const kNewExperienceVersion = "1.12.0";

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

} // namespace

DataSource* DataSource::sharedDataSource() {
    return s_dataSource.get([] { return new DataSource(); });
}

void DataSource::saveDataSource() {
    if (DataSource* dataSource = s_dataSource.peek()) {
        dataSource->save();
    }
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
    bool newPlayer = false;
    engine::Dictionary* root = QXKeyedArchiver::unarchiveFromFile(userDataKey(), path.c_str(), &ok);
    if (root) {
        decode(root);
        // The copy is made by the platform; where it cannot, here.
        if (!QXKeyedArchiver::copyFile(path.c_str(), backup.c_str())) {
            QXKeyedArchiver::copyFileWithPosixWay(path.c_str(), backup.c_str());
        }
    } else if (ok) {
        createModels();
        newPlayer = true;
    } else {
        // "userdata.bin" exists and does not read: its copy, else a new player.
        bool backupOk = false;
        engine::Dictionary* saved =
            QXKeyedArchiver::unarchiveFromFile(userDataKey(), backup.c_str(), &backupOk);
        if (!backupOk) {
            reportReadFailure("LoadBackupUserDataError");
        }
        if (saved) {
            decode(saved);
        } else {
            createModels();
            newPlayer = true;
            reportReadFailure("LoadUserDataError");
        }
    }
    migrate(newPlayer);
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
    const bool player = QXKeyedArchiver::archiveDictionarytoFile(root, userDataKey(), path.c_str());
    const bool missions = AchievementController::sharedController()->save();
    const bool statistics = GameStatistics::getInstance()->save();
    return player && missions && statistics;
}
