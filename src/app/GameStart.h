#pragma once

// The start of the game: the top area links the areas below it, which call upward only
// through delegates with empty defaults, and the tests start the game again through it.
//
// The shared objects, all held by qorvex::SharedInstance and made on first use. Files are
// read from the resource folder (GameCfg/, UICfg/, the string tables) or the writable
// folder (the saves).
//
//   kit       BuildSettings           built-in settings, no file
//             QXResolutionHelper      fits the window to a resolution; no file
//             QXLocalizedString       the string table of the language, on first lookup
//             QXDateKitHelper         the server-time request, no file
//             DateUtil                observes QXDateKitHelper's server-time notices
//   platform  GameSound               no file; reads the sound switches of AppSetting
//             QXAdKitHelper           "qxadkitdata.bin"; the featured list from the house-ad
//                                     server, at most once a day
//   config    GameConfig              GameCfg/*.plist and UICfg/*.plist, each on first use
//                                     (positions through QXResolutionHelper)
//             IAPConfig               GameConfig's IAPProductCfg.plist
//   slots     SlotsFactory            a machine's Slots_<n> files through GameConfig
//             MiniSlots               GameConfig's MiniSlotsCfg.plist
//             TurnTable               GameConfig's TurnTable.plist; reads the player
//   model     DataSource              "userdata.bin" (else "userdata_bk.bin"): AppInfo,
//                                     AppSetting, GameUser, IAPInfo; the player, loading and
//                                     playing, reaches GameConfig, BetFactory,
//                                     LevelAdditionHandler, SlotsFactory, GameStatistics and
//                                     AchievementController
//             BetFactory              GameConfig's Bet.plist
//             LevelAdditionHandler    GameConfig's LevelAdditionCfg.plist
//             GameStatistics          "GameStatistics.bin"
//             AchievementController   "AchievementData.bin", else the DataSource player's
//                                     level and coins (held before it loads)
//             IAPHelper               the products of IAPConfig
//
// At start the app (JNI_OnLoad) and the host call connectAreas(); the first screen's first
// call to DataSource::sharedDataSource() loads the player and, through it, most of the rest.
class GameStart {
public:
    GameStart() = delete;

    // Registers every upward delegate: the platform's answers to the kit (save-file events,
    // the Java file copy, the Chinese script), the player's sound switches to GameSound, the
    // player and the catalogue to the platform seams, the player's coins to the house-ad
    // kit's install rewards, the player to the daily wheel, the lobby's mission toast to
    // the missions, the lobby to the splash and to the machine scene. Safe to call again. The library's JNI load entry
    // and the desktop host call it first; so does every game test program.
    static void connectAreas();

    // The game as at a new start on the same folders, for tests: every shared object above
    // is freed, the last made first (so the player before the configuration it read), and
    // the language is decided again; the next use of each loads it from its files again.
    // The saves on disk are left as they are.
    static void resetGame();
};
