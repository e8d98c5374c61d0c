/*
 * Turns the numbers of the player model into win factors and analytics names. Both name lookups go
 * through one bounds-checked helper over tables whose order must follow the enums.
 */
#include "model/GameUserDefine.h"

#include <iterator>

namespace {

const char* const kFTUEStepNames[] = {"Lobby", "Slots", "Spin", "Level_2", "Level_3", "Level_4", "Level_5"};

const char* const kLobbyItemTagNames[] = {"FreeGift", "BuyGems",        "BuyCoins",
                                          "Settings", "LuckySpin",      "Rate",
                                          "Mission",  "MiniSlots_Spin", "MiniSlots_PayTable",
                                          "Rankings", "FirstPurchase",  "VideoAds",
                                          "Slots_1",  "Slots_2",        "Slots_3",
                                          "Slots_4",  "Slots_5",        "Slots_1001"};

// Numbers start at 1 and N is the table's own length: for the funnel steps 3 gives "Spin", while 0
// and 8 give null.
template <std::size_t N> const char* nameAt(const char* const (&names)[N], int number) {
    return number >= 1 && number <= static_cast<int>(N) ? names[number - 1] : nullptr;
}

} // namespace

// The number is not the factor: 4 gives 5 and 5 gives 10.
int getBoostersFactor(int boostersType) {
    switch (boostersType) {
    case kBoostersTypeX2:
        return 2;
    case kBoostersTypeX3:
        return 3;
    case kBoostersTypeX5:
        return 5;
    case kBoostersTypeX10:
        return 10;
    default:
        return 1;
    }
}

const char* getFTUEStepName(int step) {
    return nameAt(kFTUEStepNames, step);
}

const char* getLobbyItemTagName(int tag) {
    return nameAt(kLobbyItemTagNames, tag);
}
