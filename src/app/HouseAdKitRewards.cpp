/*
 * Registers one process-long object through which install rewards reach the saved player, looked
 * up afresh at each credit.
 */
#include "app/HouseAdKitRewards.h"

#include "model/DataSource.h"
#include "model/GameUser.h"

void HouseAdKitRewards::install() {
    static HouseAdKitRewards rewards;
    qorvex::QXPointWallHandler::setDelegate(&rewards);
}

void HouseAdKitRewards::creditPointWallCoins(long long coins) {
    DataSource::sharedDataSource()->getGameUser()->chargeProduct(coins, 1);
}
