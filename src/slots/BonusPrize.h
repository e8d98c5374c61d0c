#pragma once

#include "engine/base/Object.h"

// One weighted prize of a bonus game.
class BonusPrize : public engine::Object {
public:
    // The weight comes first.
    static BonusPrize* create(int weight, int prize);

    virtual int getPrize() const { return m_nPrize; }
    virtual int getWeight() const { return m_nWeight; }

protected:
    BonusPrize() = default;
    bool init(int weight, int prize);

private:
    int m_nPrize = 0;
    int m_nWeight = 0;
};
