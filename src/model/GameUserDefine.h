#pragma once

// The numbers of the player model. Every one is a plain int in the interfaces; these names
// say what the values mean.

// A kind of goods in store products, rewards and costs.
enum IAPProductType : int {
    kIAPProductTypeCoins = 1,
    kIAPProductTypeBoosterX2 = 2,
    kIAPProductTypeBoosterX3 = 3,
    kIAPProductTypeBoosterX5 = 4,
    kIAPProductTypeBoosterX10 = 5,
    kIAPProductTypeGems = 6,
};

// The booster switched on for the coming spins; a booster's number is its IAPProductType.
enum BoostersType : int {
    kBoostersTypeNone = 0,
    kBoostersTypeX2 = 2,
    kBoostersTypeX3 = 3,
    kBoostersTypeX5 = 4,
    kBoostersTypeX10 = 5,
};

// A double-up card (1 to 4) and a pick (also 5 red, 6 black).
enum CardType : int {
    kCardTypeClub = 1,
    kCardTypeHeart = 2,
    kCardTypeSpade = 3,
    kCardTypeDiamond = 4,
    kCardTypeRed = 5,
    kCardTypeBlack = 6,
};

// The answer of the player's paying operations.
enum GameUserResultType : int {
    kGameUserResultTypeDone = 1,
    kGameUserResultTypeRefused = 2,
    kGameUserResultTypeNotEnough = 3,
};

// A step of the first-run funnel.
enum FTUE_Step : int {
    kFTUE_StepLobby = 1,
    kFTUE_StepSlots = 2,
    kFTUE_StepSpin = 3,
    kFTUE_StepLevel2 = 4,
    kFTUE_StepLevel3 = 5,
    kFTUE_StepLevel4 = 6,
    kFTUE_StepLevel5 = 7,
};

// The lobby control pressed first.
enum LobbyItemTag : int {
    kLobbyItemTagFreeGift = 1,
    kLobbyItemTagBuyGems = 2,
    kLobbyItemTagBuyCoins = 3,
    kLobbyItemTagSettings = 4,
    kLobbyItemTagLuckySpin = 5,
    kLobbyItemTagRate = 6,
    kLobbyItemTagMission = 7,
    kLobbyItemTagMiniSlotsSpin = 8,
    kLobbyItemTagMiniSlotsPayTable = 9,
    kLobbyItemTagRankings = 10,
    kLobbyItemTagFirstPurchase = 11,
    kLobbyItemTagVideoAds = 12,
    kLobbyItemTagSlots1 = 13,
    kLobbyItemTagSlots2 = 14,
    kLobbyItemTagSlots3 = 15,
    kLobbyItemTagSlots4 = 16,
    kLobbyItemTagSlots5 = 17,
    kLobbyItemTagSlots1001 = 18,
};

// The win factor of a booster: 2, 3, 5 or 10; 1 for none and other values.
int getBoostersFactor(int boostersType);
// The analytics names of a funnel step ("Lobby" ... "Level_5") and of a lobby control
// ("FreeGift" ... "Slots_1001"); null outside their ranges.
const char* getFTUEStepName(int step);
const char* getLobbyItemTagName(int tag);
