/*
 * Takes a snapshot of the player's numbers and compares two of them. Values carry no names of
 * their own: position alone ties a value to its field, so the list of names and the list filled
 * when reading must keep the same order.
 */
#include "PlayerNumbers.h"

#include "model/DataSource.h"
#include "model/GameStatistics.h"
#include "model/GameUser.h"
#include "slots/SlotsFactory.h"

#include "engine/base/Integer.h"

#include <algorithm>

// Only a positive move needs a sign added; to_string writes the minus itself, and 0 stays bare.
std::string PlayerNumbers::signedText(long long move) {
    return (move > 0 ? "+" : "") + std::to_string(move);
}

const std::vector<std::string>& PlayerNumbers::fields() {
    static const std::vector<std::string> names = {"coins", "gems", "x2",    "x3",    "x5",  "x10",
                                                   "level", "exp",  "spins", "bonus", "free"};
    return names;
}

// Balances, boosters, level and experience come from the user, while the three counts are summed
// over the machine types.
PlayerNumbers PlayerNumbers::read() {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    GameStatistics* statistics = GameStatistics::getInstance();
    long long spins = 0;
    long long bonus = 0;
    long long free = 0;
    for (const engine::Ref<engine::Object>& type : *SlotsFactory::sharedSlotsFactory()->getAllSlotsType()) {
        // The cast is unchecked, so the list must hold Integer objects.
        const int slotsType = static_cast<const engine::Integer*>(type.get())->getValue();
        spins += statistics->getSpinCount(slotsType);
        bonus += statistics->getMiniGameCount(slotsType);
        free += statistics->getFreeSpinCount(slotsType);
    }
    PlayerNumbers numbers;
    // Same order as fields(): coins at 0, exp at 7, free at 10. A new field goes to the same place
    // in both.
    numbers.m_values = {user->getCoinsCount(),
                        user->getGemsCount(),
                        user->getBoosterX2Count(),
                        user->getBoosterX3Count(),
                        user->getBoosterX5Count(),
                        user->getBoosterX10Count(),
                        user->getLevel(),
                        user->getCurrentLevelExp(),
                        spins,
                        bonus,
                        free};
    return numbers;
}

bool PlayerNumbers::has(const std::string& field) const {
    const std::vector<std::string>& names = fields();
    return std::find(names.begin(), names.end(), field) != names.end();
}

// An unknown name gets an index past the end and yields 0, as does a snapshot that was never read;
// has() tells an unknown name from a real zero.
long long PlayerNumbers::value(const std::string& field) const {
    const std::vector<std::string>& names = fields();
    const auto found = std::find(names.begin(), names.end(), field);
    const std::size_t index = static_cast<std::size_t>(found - names.begin());
    return index < m_values.size() ? m_values[index] : 0;
}

std::string PlayerNumbers::movesSince(const PlayerNumbers& before) const {
    std::string text;
    const std::vector<std::string>& names = fields();
    // Stops at the shortest list, so comparing with a snapshot that was never read gives an empty
    // text. Coins from 1000 to 1500 and gems from 10 to 8 give "coins +500 gems -2".
    for (std::size_t i = 0; i < names.size() && i < m_values.size() && i < before.m_values.size(); ++i) {
        const long long move = m_values[i] - before.m_values[i];
        if (move != 0) {
            text += (text.empty() ? "" : " ") + names[i] + " " + signedText(move);
        }
    }
    return text;
}
