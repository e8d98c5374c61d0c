#pragma once

// The numbers of the missions. Plain ints in the interfaces; these names say what they mean.

// The kind of a mission and the lifetime counter it is measured on.
enum AchievementType : int {
    kAchievementTypeSpin = 1,
    kAchievementTypeLuckySpin = 2,
    kAchievementTypeDoubleUp = 3,
    kAchievementTypeFreeSpin = 4,
    kAchievementTypeBonusGame = 5,
    kAchievementTypeUseBooster = 6,
    kAchievementTypeSingleWinning = 7,
    kAchievementTypeNone = 8,
    kAchievementTypeCoins = 9,
    kAchievementTypeLevel = 10,
    kAchievementTypeBuyCoins = 11,
};

enum AchievementStatus : int {
    // Waits for the previous mission of its chain.
    kAchievementStatusLocked = 1,
    kAchievementStatusInProgress = 2,
    // Its reward can be claimed.
    kAchievementStatusCompleted = 3,
    kAchievementStatusClaimed = 4,
};
