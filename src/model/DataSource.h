#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

class AppInfo;
class DataSourceDelegate;
class AppSetting;
class GameUser;
class IAPInfo;

// The owner of the player's four saved models and of their enciphered archive "userdata.bin"
// in the writable folder, with the copy "userdata_bk.bin" of the last archive that loaded.
//
// Loading (the constructor): a good "userdata.bin" is decoded and copied to
// "userdata_bk.bin"; no "userdata.bin" (nor its ".bk") gives a new player; an unreadable one
// falls back to "userdata_bk.bin" and then to a new player, with the analytics event
// "QXKeyedArchiverExceptionNew" {"ReadUserDataException": "LoadBackupUserDataError"} for an
// unreadable copy and {"ReadUserDataException": "LoadUserDataError"} for a new player. An
// archive that reads but holds no player record with "Level" and "CoinsCount" counts as
// unreadable. Whenever a new player is made, the player files still in the folder are kept
// aside under new names (".kept", then ".kept-2" and on, appended), so that no save
// of the new player overwrites them. Then
// the player of a version before 1.12.0 (and a new one) gets the current experience scheme
// (a save written without a known version is of the current scheme already), and the first
// run of another app version resets the rate-prompt counters. Nothing is saved by loading.
//
// Every change of the player is followed by saveDataSource(), which writes the player, the
// missions and the statistics archives, in that order.
class DataSource {
public:
    // What loading found.
    enum class LoadOutcome {
        Saved,     // "userdata.bin" (or its ".bk") read
        Copy,      // "userdata.bin" was unreadable; "userdata_bk.bin" read
        NewPlayer, // there was no save
        Reset,     // every copy was unreadable: a new player, the damaged files kept aside
    };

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

    LoadOutcome getLoadOutcome() const { return m_eLoadOutcome; }
    // Full paths of the files kept aside by loading, in the order they were moved.
    const std::vector<std::string>& getKeptAsideFiles() const { return m_vKeptAside; }

    // Writes {"appInfo", "appSetting", "gameUser", "iapInfo"} to "userdata.bin", then the
    // missions and the statistics archives. True when all three were written. When the
    // player's archive cannot be written the other two are not written either (they never
    // run ahead of the player). A failure is logged and told to the delegate once, when
    // saving starts to fail.
    bool save();
    // Why the last save failed; empty after one that succeeded.
    const std::string& getSaveFailure() const { return m_sSaveFailure; }

    // The delegate of the game's saves (not retained; null for none).
    static void setDelegate(DataSourceDelegate* delegate);

    // Full paths of the archive and its copy.
    static std::string userDataPath();
    static std::string userDataBackupPath();

private:
    void load();
    bool loadCopy();
    void createNewPlayer(bool keepAside);
    void keepAside(const std::string& path);
    void noteSave(bool saved);
    void createModels();
    void decode(engine::Dictionary* root);
    void migrate(bool newPlayer);

    engine::Ref<AppInfo> m_pAppInfo;
    engine::Ref<AppSetting> m_pAppSetting;
    engine::Ref<GameUser> m_pGameUser;
    engine::Ref<IAPInfo> m_pIAPInfo;
    LoadOutcome m_eLoadOutcome = LoadOutcome::NewPlayer;
    std::vector<std::string> m_vKeptAside;
    std::string m_sSaveFailure;
};
