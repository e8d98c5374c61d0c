#pragma once

// The player's save files in the writable folder. Each is an enciphered keyed archive,
// written with its backup "<name>.bk" beside it (kit/QXKeyedArchiver.h).
struct SaveFiles {
    // DataSource: the four saved models, and the copy of the last archive that loaded.
    static constexpr const char* kUserData = "userdata.bin";
    static constexpr const char* kUserDataCopy = "userdata_bk.bin";
    // AchievementController: the missions.
    static constexpr const char* kMissions = "AchievementData.bin";
    // GameStatistics: the spin counts of each machine.
    static constexpr const char* kStatistics = "GameStatistics.bin";

    // The three archives, in that order.
    static constexpr const char* kArchives[] = {kUserData, kMissions, kStatistics};
};
