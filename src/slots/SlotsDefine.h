#pragma once

// The numbers of the slot machine model. Every one is a plain int in the interfaces; these
// names say what the values mean.

// A machine; also the number in the names of its configuration folder and files.
enum SlotsType : int {
    kSlotsType1 = 1,
    kSlotsType2 = 2,
    kSlotsType3 = 3,
    kSlotsType4 = 4,
    kSlotsType5 = 5,
    kSlotsType1001 = 1001,
};

// How a locked machine opens ("Unlock/SlotsUnlockType" of its file).
enum SlotsUnlockType : int {
    kSlotsUnlockTypeLevelOrGems = 1,
    kSlotsUnlockTypeLevelOrCoins = 2,
    kSlotsUnlockTypeCoins = 3,
    kSlotsUnlockTypeGems = 4,
};

// A reel symbol, 1 to 12: bonus, scatter, wild, then the line symbols 4 to 12.
enum SymbolType : int {
    kSymbolTypeNone = 0,
    kSymbolTypeBonus = 1,
    kSymbolTypeScatter = 2,
    kSymbolTypeWild = 3,
    kSymbolTypeFirstLine = 4,
    kSymbolTypeLast = 12,
};

// Reels A to E, left to right.
enum ReelType : int {
    kReelTypeA = 1,
    kReelTypeB = 2,
    kReelTypeC = 3,
    kReelTypeD = 4,
    kReelTypeE = 5,
};

constexpr int kReelCount = 5;
constexpr int kRowCount = 3;

// A pay line's number, 1 to 30.
enum PayLineType : int {
    kPayLineTypeFirst = 1,
    kPayLineTypeLast = 30,
};

// Equal symbols in a row from reel A, 2 to 5; for the scatter, the number of scatter cells.
enum RewardType : int {
    kRewardType2 = 2,
    kRewardType3 = 3,
    kRewardType4 = 4,
    kRewardType5 = 5,
};

// The bonus game model of a machine; the same numbers as SlotsType.
enum BonusType : int {
    kBonusType1 = 1,
    kBonusType2 = 2,
    kBonusType3 = 3,
    kBonusType4 = 4,
    kBonusType5 = 5,
    kBonusType1001 = 1001,
};

enum SpinResultType : int {
    kSpinResultTypeWin = 1,
    kSpinResultTypeNoWin = 2,
};

enum PayLineResultType : int {
    kPayLineResultTypeWin = 1,
};
