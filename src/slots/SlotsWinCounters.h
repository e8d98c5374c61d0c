#pragma once

// The process-wide win counters that every spin updates, for the expected-return tools.
// Amounts are in bets per line. 64 bits, so that long simulations do not overflow.
struct SlotsWinCounters {
    long long m_lPlayCount = 0;        // spins
    long long m_lCostCount = 0;        // bets per line staked: each spin's line count
    long long m_lPrizeCount = 0;       // total won: lines, free spins and bonus games
    long long m_lPayLinePrize = 0;     // won on pay lines
    long long m_lScatterCount = 0;     // spins that won free spins
    long long m_lScatterPrize = 0;     // won by scatters: line count x free spins
    long long m_lBonusCount = 0;       // spins that started the bonus game
    long long m_lBonusPrize = 0;       // won by bonus games: line count x one simulated prize
    long long m_lBigWinCount = 0;      // line wins of 3 to below 5 times the machine's line count
    long long m_lMegaWinCount = 0;     // 5 to below 10 times
    long long m_lSuperWinCount = 0;    // 10 times or more
    long long m_lFiveOfAKindCount = 0; // a line of five below 3 times
    long long m_lWinCount = 0;         // spins with any win: free spins, a line or the bonus game
};
