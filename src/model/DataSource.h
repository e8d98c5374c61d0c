#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Dictionary;
}

class AppInfo;
class AppSetting;
class GameUser;
class IAPInfo;

// The owner of the player's four saved models and of their enciphered archive "userdata.bin"
// in the writable folder, with the copy "userdata_bk.bin" of the last archive that loaded.
//
// Loading (the constructor): a good "userdata.bin" is decoded and copied to
// "userdata_bk.bin"; no "userdata.bin" gives a new player; an unreadable one falls back to
// "userdata_bk.bin" and then to a new player, with the analytics event
// "QXKeyedArchiverExceptionNew" {"ReadUserDataException": "LoadBackupUserDataError"} for an
// unreadable copy and {"ReadUserDataException": "LoadUserDataError"} for a new player. Then
// the player of a version before 1.12.0 (and a new one) gets the current experience scheme
// (a save written without a known version is of the current scheme already), and the first
// run of another app version resets the rate-prompt counters. Nothing is saved by loading.
//
// Every change of the player is followed by saveDataSource(), which writes the player, the
// missions and the statistics archives, in that order.
class DataSource {
public:
    // The game's instance, loaded on first use.
    static DataSource* sharedDataSource();
    // save() of the game's instance when there is one.
    static void saveDataSource();
    // Drops the game's instance without saving, so that the next sharedDataSource() loads
    // the writable folder again: a restart of the game, for tests. Models taken from the
    // dropped instance must not be used afterwards.
    static void resetSharedDataSource();

    // Loads from the writable folder (tests and tools may make their own instance).
    DataSource();
    virtual ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    // Never null.
    AppInfo* getAppInfo() const { return m_pAppInfo; }
    AppSetting* getAppSetting() const { return m_pAppSetting; }
    GameUser* getGameUser() const { return m_pGameUser; }
    IAPInfo* getIAPInfo() const { return m_pIAPInfo; }

    // Writes {"appInfo", "appSetting", "gameUser", "iapInfo"} to "userdata.bin", then the
    // missions and the statistics archives. True when all three were written.
    bool save();

    // Full paths of the archive and its copy.
    static std::string userDataPath();
    static std::string userDataBackupPath();

private:
    void load();
    void createModels();
    void decode(engine::Dictionary* root);
    void migrate(bool newPlayer);

    engine::Ref<AppInfo> m_pAppInfo;
    engine::Ref<AppSetting> m_pAppSetting;
    engine::Ref<GameUser> m_pGameUser;
    engine::Ref<IAPInfo> m_pIAPInfo;
};
