/*
 * Builds a weight and prize pair, filled in before the autoreleased object is handed out.
 */
#include "slots/BonusPrize.h"

BonusPrize* BonusPrize::create(int weight, int prize) {
    BonusPrize* bonusPrize = new BonusPrize();
    bonusPrize->init(weight, prize);
    return engine::autoreleased(bonusPrize);
}

bool BonusPrize::init(int weight, int prize) {
    m_nWeight = weight;
    m_nPrize = prize;
    return true;
}
