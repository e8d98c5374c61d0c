#pragma once

#include "slots/Bonus.h"

#include <cstdint>

// Four rows of seven shells. The player opens one shell per row: a coin shell pays its coins,
// the pearl pays every coin shell of its row, the crab ends the game.
//
// File: "1" to "4", one per row: {"EndCount": crabs, "AllCount": pearls,
// "Normal": {"Count": coin shells, "MinReward": int, "MaxReward": int}}. The model refuses a file
// whose rows do not each hold exactly seven shells, or whose coin shells could draw less than 1
// coin (a value the content reads as a pearl or a crab).
class Bonus_2 : public Bonus {
public:
    enum BoxType : std::int32_t {
        kBoxTypeUnset = -2,
        kBoxTypeCrab = -1,
        kBoxTypePearl = 0,
        kBoxTypeCoins = 1,
    };

    // One shell.
    class BonusBox : public engine::Object {
    public:
        static BonusBox* create();

        virtual bool init() { return true; }
        virtual int getMinReward() const { return m_nMinReward; }
        virtual void setMinReward(int reward) { m_nMinReward = reward; }
        virtual int getMaxReward() const { return m_nMaxReward; }
        virtual void setMaxReward(int reward) { m_nMaxReward = reward; }
        virtual BoxType getType() const { return m_eType; }
        virtual void setType(BoxType type) { m_eType = type; }

        // From the minimum to the maximum, both included.
        int getARandomReward() const;
        // The middle of the range.
        float getAverageReward() const;

    protected:
        BonusBox() = default;

    private:
        int m_nMinReward = 0;
        int m_nMaxReward = 0;
        BoxType m_eType = kBoxTypeUnset;
    };

    Bonus_2() = default;

    float getBonusExpectedReturn() override;
    // "TestReward", "TestEndCount", "ExpectedEndCount", "ExpectedReward" of 10,000 plays.
    engine::Dictionary* getBonusTestResult() override;
    // 28 values, row 1 first, each row in random order: > 0 a coin shell's coins, 0 the pearl,
    // -1 the crab.
    engine::Array* createGiftBoxs() override;
    // A play that opens a random shell of each row; its end count is the rows played.
    float getARandomResult() override;
    void setCfg(engine::Dictionary* cfg) override;

    // The end count (rows played) the last getBonusExpectedReturn expects of a play.
    float getExpectedEndCount() const { return m_fExpectedEndCount; }

private:
    static constexpr int kRowCount = 4;
    static constexpr int kShellsPerRow = 7;

    // Reads one row; false, with an error log, when the row breaks the game's counts.
    bool readRow(int row, engine::Dictionary* rowCfg);

    engine::Ref<engine::Array> m_pRows[kRowCount];
    float m_fExpectedEndCount = 0.0f;
    double m_dTestEndCount = 0.0;
};
