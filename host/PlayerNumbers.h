#pragma once

#include <string>
#include <vector>

// The player's numbers that a play checks: balances, boosters, level and experience, and the
// spin, bonus-game and free-spin counts of all machines together.
class PlayerNumbers {
public:
    // The running game's player (loaded on first use).
    static PlayerNumbers read();

    // The names `change` accepts, in the order account lines show them.
    static const std::vector<std::string>& fields();
    // False for a name that is none of fields().
    bool has(const std::string& field) const;
    long long value(const std::string& field) const;

    // A move as written in plays: "+5", "-3", "0".
    static std::string signedText(long long move);

    // "coins +500 gems -2 ...": the fields that moved since `before`, empty when none.
    std::string movesSince(const PlayerNumbers& before) const;

private:
    // One value per fields() entry.
    std::vector<long long> m_values;
};
