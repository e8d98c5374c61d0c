/*
 * Turns the configured bet list into Bet objects and answers which steps a player's level opens.
 * Loading replaces the previous steps and error together, and lookups then work by position in the
 * list. A bad bet value does not stop loading; it is reported through the load error, which
 * callers must check.
 */
#include "model/BetFactory.h"

#include "kit/SharedInstance.h"

#include "config/GameConfig.h"
#include "model/Bet.h"

#include "kit/DictionaryPath.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <climits>

namespace {

qorvex::SharedInstance<BetFactory> s_factory;

} // namespace

BetFactory* BetFactory::sharedBetFactory() {
    return s_factory.get([] {
        BetFactory* factory = new BetFactory();
        factory->init();
        return factory;
    });
}

BetFactory::BetFactory() : m_pBets(engine::Array::create()) {}

bool BetFactory::init() {
    return initWithCfg(GameConfig::sharedGameConfig()->getBetCfg());
}

bool BetFactory::initWithCfg(engine::Array* betCfg) {
    m_pBets = engine::Array::create();
    m_sLoadError.clear();
    if (!betCfg) {
        return true;
    }
    std::size_t step = 0;
    for (engine::Object* item : *betCfg) {
        if (auto* cfg = engine::cast<engine::Dictionary>(item)) {
            // A bet of 0 or below pays for nothing (or pays the player to spin); one past
            // 32 bits would be cut.
            if (m_sLoadError.empty() && objectAtPath(cfg, "BetValue", nullptr) &&
                !boundedIntAtPath(cfg, "BetValue", 1, INT_MAX, nullptr)) {
                // Only the first bad step is kept. A missing "BetValue" is no fault, since Bet
                // then reads 1.
                m_sLoadError = "bet step " + std::to_string(step) + " of GameCfg/Bet.plist: \"BetValue\" " +
                               stringAtPath(cfg, "BetValue", "")->getString() +
                               " is not a whole number from 1 to 2147483647";
            }
            m_pBets->addObject(Bet::createWithCfg(cfg));
        }
        // Counts elements that are not dictionaries too, so the number in the message is the
        // position in the list, from 0.
        ++step;
    }
    return true;
}

Bet* BetFactory::getBetWithIndex(int index) const {
    const std::size_t count = m_pBets->count();
    if (count == 0) {
        return nullptr;
    }
    // Going through unsigned turns -1 into 4294967295, which is past the end and so picks the last
    // step.
    const std::size_t at = static_cast<std::size_t>(static_cast<unsigned int>(index));
    return engine::cast<Bet>(m_pBets->objectAtIndex(at < count ? at : count - 1));
}

int BetFactory::getMaxBetIndex(int level) const {
    int open = 0;
    for (engine::Object* item : *m_pBets) {
        Bet* bet = engine::cast<Bet>(item);
        if (!bet) {
            continue;
        }
        // Stops at the first closed step: with unlock levels 1, 5, 3 and level 4 only the first is
        // open, and the result is 0.
        if (bet->getUnlockLevel() > level) {
            break;
        }
        ++open;
    }
    // A count of 3 open steps gives index 2; with none open the answer is still 0.
    return open > 1 ? open - 1 : 0;
}

void BetFactory::clearCache() {
    m_pBets = engine::Array::create();
    m_sLoadError.clear();
}
