#pragma once

#include "platform/QXPointWallHandler.h"

// Pays the house-ad kit's install rewards to the saved player as coins.
class HouseAdKitRewards : public qorvex::QXPointWallDelegate {
public:
    // Registers the one instance with QXPointWallHandler.
    static void install();

    // GameUser::chargeProduct(coins, 1), which posts the coin notification and saves.
    void creditPointWallCoins(long long coins) override;
};
