#pragma once

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <string>

class Bet;

// The bet table of "GameCfg/Bet.plist", in file order. The open bets at a level are the
// leading run of steps whose unlock level is at most that level, so the file lists the steps
// by rising unlock level.
class BetFactory : public engine::Object {
public:
    static BetFactory* sharedBetFactory();

    // The steps of the game's bet list (GameConfig::getBetCfg); true.
    bool init();
    // The steps of a bet list: one per element that is a dictionary; null gives none. True;
    // a step whose "BetValue" is not a whole number from 1 to 2147483647 is a fault of the
    // list, told by getLoadError.
    bool initWithCfg(engine::Array* betCfg);
    // Why the bet list cannot be played (a sentence naming the step); empty when it can.
    const std::string& getLoadError() const { return m_sLoadError; }

    // The step at the index; the last step for an index at or past the end and for a
    // negative one; null without steps.
    Bet* getBetWithIndex(int index) const;
    // The highest index open at the level: (length of the leading run of steps whose unlock
    // level is at most the level) - 1, and 0 when that run has at most one step.
    int getMaxBetIndex(int level) const;
    std::size_t getBetCount() const { return m_pBets->count(); }
    // Drops every step.
    void clearCache();

private:
    BetFactory();

    engine::Ref<engine::Array> m_pBets;
    std::string m_sLoadError;
};
