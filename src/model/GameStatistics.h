#pragma once

#include "kit/QXCoding.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

// Per-machine counts of spins played, free spins used and bonus games opened, kept in their
// own archive "GameStatistics.bin" in the writable folder and written with every save of the
// player. Machines are their SlotsType numbers; the tables map "Slots_<type>" to the count.
class GameStatistics : public qorvex::QXCoding {
public:
    // The game's instance, loaded from the archive on first use.
    static GameStatistics* getInstance();
    // A separate instance loaded from the archive now.
    static GameStatistics* create();

    // 0 for a machine without a count.
    int getSpinCount(int slotsType) const;
    int getFreeSpinCount(int slotsType) const;
    int getMiniGameCount(int slotsType) const;

    // Add n to a count, in memory until the next save (counts stop at the largest int).
    void statisticsSpinCount(int slotsType, int n);
    void statisticsFreeSpinCount(int slotsType, int n);
    void statisticsMiniGameCount(int slotsType, int n);

    // Writes {"GameStatistics": record} to the archive; false when the write failed.
    bool save();
    // Prints nothing in this build.
    void dumpStatisticsData() const {}

    void encodeWithCoder(qorvex::QXCoder* coder) override;
    // Each table from its key; a missing one is empty.
    void initWithCoder(qorvex::QXCoder* coder) override;

private:
    GameStatistics();
    void load();

    engine::Ref<engine::Dictionary> m_pSpinCounts;
    engine::Ref<engine::Dictionary> m_pFreeSpinCounts;
    engine::Ref<engine::Dictionary> m_pMiniGameCounts;
};
