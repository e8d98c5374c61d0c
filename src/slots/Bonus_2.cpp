/*
 * Models a four-row shell game in which each row yields coins, a payout of the whole row, or the
 * end of the game. setCfg rebuilds the rows as lists of boxes, and a row that fails its checks
 * stays empty. The content for the screen, the random play and the calculated return all read
 * these lists, and both random paths roll coin amounts afresh. The play and the calculation count
 * rows played by the same rule, so that the test can compare them.
 */
#include "slots/Bonus_2.h"

#include "slots/BonusTestFigures.h"

#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "kit/ArrayUtil.h"
#include "kit/DictionaryPath.h"
#include "kit/RandomUtil.h"

#include <algorithm>
#include <string>

Bonus_2::BonusBox* Bonus_2::BonusBox::create() {
    BonusBox* box = new BonusBox();
    return engine::autoreleasedIf(box, box->init());
}

int Bonus_2::BonusBox::getARandomReward() const {
    return RandomUtil::randomRangeInt(m_nMinReward, m_nMaxReward);
}

float Bonus_2::BonusBox::getAverageReward() const {
    // The sum is widened first so that two large rewards cannot overflow; a range of 1 to 4 gives
    // 2.5.
    return static_cast<float>(static_cast<long long>(m_nMinReward) + m_nMaxReward) * 0.5f;
}

void Bonus_2::setCfg(engine::Dictionary* cfg) {
    // Fresh arrays keep a second load from appending to the shells of the first.
    for (engine::Ref<engine::Array>& row : m_pRows) {
        row = engine::Array::create();
    }
    storeCfg(cfg);
    m_fExpectedEndCount = 0.0f;
    m_dTestEndCount = 0.0;
    for (int row = 1; row <= kRowCount; ++row) {
        engine::Dictionary* rowCfg = dictionaryAtPath(cfg, std::to_string(row), nullptr);
        if (!rowCfg) {
            engine::log("Error: Bonus_2: row %d is missing", row);
            refuseCfg();
            continue;
        }
        if (!readRow(row, rowCfg)) {
            refuseCfg();
        }
    }
}

bool Bonus_2::readRow(int row, engine::Dictionary* rowCfg) {
    engine::Dictionary* normal = dictionaryAtPath(rowCfg, "Normal", nullptr);
    const int coins = normal ? intAtPath(normal, "Count", 0) : 0;
    const int minReward = normal ? intAtPath(normal, "MinReward", 0) : 0;
    const int maxReward = normal ? intAtPath(normal, "MaxReward", 0) : 0;
    const int crabs = intAtPath(rowCfg, "EndCount", 0);
    const int pearls = intAtPath(rowCfg, "AllCount", 0);
    const auto outOfRange = [](int count) { return count < 0 || count > kShellsPerRow; };
    // Each count is known to lie within 0 to 7 before the sum is formed, so extreme counts cannot
    // overflow it.
    if (outOfRange(coins) || outOfRange(crabs) || outOfRange(pearls) ||
        coins + crabs + pearls != kShellsPerRow) {
        engine::log("Error: Bonus_2: row %d holds %d coin shells, %d crabs and %d pearls, not %d shells", row,
                    coins, crabs, pearls, kShellsPerRow);
        return false;
    }
    // Testing the smaller bound also covers a range given in reverse; a row without coin shells
    // needs no range.
    if (coins > 0 && std::min(minReward, maxReward) < 1) {
        engine::log("Error: Bonus_2: the coin shells of row %d pay %d to %d, less than 1", row, minReward,
                    maxReward);
        return false;
    }
    // Shells are added after all checks, so a row holds either seven shells or none.
    engine::Array* shells = m_pRows[row - 1];
    const auto append = [shells](int count, BoxType type, int minimum, int maximum) {
        for (int i = 0; i < count; ++i) {
            BonusBox* box = BonusBox::create();
            box->setType(type);
            box->setMinReward(minimum);
            box->setMaxReward(maximum);
            shells->addObject(box);
        }
    };
    append(coins, kBoxTypeCoins, minReward, maxReward);
    append(crabs, kBoxTypeCrab, 0, 0);
    append(pearls, kBoxTypePearl, 0, 0);
    return true;
}

engine::Array* Bonus_2::createGiftBoxs() {
    engine::Array* boxes = engine::Array::createWithCapacity(kRowCount * kShellsPerRow);
    for (const engine::Ref<engine::Array>& row : m_pRows) {
        if (!row) {
            continue;
        }
        engine::Array* values = engine::Array::createWithCapacity(row->count());
        for (engine::Object* object : *row) {
            auto* box = static_cast<BonusBox*>(object);
            // The type numbers of crab and pearl, -1 and 0, serve directly as content values.
            int value = box->getType();
            if (box->getType() == kBoxTypeCoins) {
                value = box->getARandomReward();
            }
            values->addObject(engine::Integer::create(value));
        }
        // Shuffling before joining keeps the shells within their row: with full rows, values 7 to
        // 13 belong to row 2.
        boxes->addObjectsFromArray(shuffleArray_Fisher_Yates(values));
    }
    return boxes;
}

// A play drawn as the content draws it, without the content's objects. The player's pick is
// uniform and drawn apart from the shells, so it may read each row before it is shuffled.
float Bonus_2::getARandomResult() {
    int picks[kRowCount];
    for (int row = 0; row < kRowCount; ++row) {
        // Picks are numbered across all 28 shells: for row index 1 the range is 7 to 13, and a
        // pick of 9 is shell 2 of that row.
        picks[row] = RandomUtil::randomRangeInt(row * kShellsPerRow, row * kShellsPerRow + kShellsPerRow - 1);
    }
    for (const engine::Ref<engine::Array>& row : m_pRows) {
        if (!row || row->count() != static_cast<std::size_t>(kShellsPerRow)) {
            return 0.0f;
        }
    }
    double total = 0.0;
    int values[kShellsPerRow];
    for (int row = 0; row < kRowCount; ++row) {
        for (int i = 0; i < kShellsPerRow; ++i) {
            auto* box = static_cast<BonusBox*>(m_pRows[row]->objectAtIndex(static_cast<std::size_t>(i)));
            values[i] = box->getType() == kBoxTypeCoins ? box->getARandomReward() : box->getType();
        }
        const int value = values[picks[row] - row * kShellsPerRow];
        if (value > 0) {
            total += value;
        } else if (value == kBoxTypePearl) {
            for (int shell : values) {
                // The crab's -1 must not reduce the pearl's payout.
                total += std::max(shell, 0);
            }
        } else {
            // The crab ends the play but keeps the coins of earlier rows, and its own row counts
            // as played.
            m_dTestEndCount += row + 1;
            return static_cast<float>(total);
        }
    }
    m_dTestEndCount += kRowCount;
    return static_cast<float>(total);
}

float Bonus_2::getBonusExpectedReturn() {
    double endCount = 0.0;
    double reach = 1.0;
    double expected = 0.0;
    for (int row = 1; row <= kRowCount; ++row) {
        double coins = 0.0;
        int pearls = 0;
        int crabs = 0;
        const engine::Array* shells = m_pRows[row - 1] ? m_pRows[row - 1].get() : engine::Array::create();
        for (engine::Object* object : *shells) {
            auto* box = static_cast<BonusBox*>(object);
            switch (box->getType()) {
            case kBoxTypeCoins:
                coins += box->getAverageReward();
                break;
            case kBoxTypePearl:
                ++pearls;
                break;
            case kBoxTypeCrab:
                ++crabs;
                break;
            default:
                break;
            }
        }
        // Here coins is the sum of the row's average rewards. Five coin shells averaging 10, with
        // one pearl and one crab, give 50 / 7 for a coin pick plus 1 / 7 x 50 for the pearl, about
        // 14.29, scaled by the chance of reaching the row.
        expected +=
            reach * coins / kShellsPerRow + reach * (static_cast<double>(pearls) / kShellsPerRow) * coins;
        // Row 4 is the last one played with or without a crab, so its whole reach counts as 4
        // below. With one crab per row, that reach is (6 / 7)^3, about 0.63, and the end count
        // about 3.22.
        if (row < kRowCount) {
            endCount += reach * (static_cast<double>(crabs) / kShellsPerRow) * row;
            reach *= static_cast<double>(kShellsPerRow - crabs) / kShellsPerRow;
        }
    }
    endCount += kRowCount * reach;
    m_fExpectedEndCount = static_cast<float>(endCount);
    return static_cast<float>(expected);
}

engine::Dictionary* Bonus_2::getBonusTestResult() {
    // Cleared before the plays, since getARandomResult adds to it on other calls too.
    m_dTestEndCount = 0.0;
    const float expected = getBonusExpectedReturn();
    const double reward = bonusfigures::meanTestPrize(*this);
    return bonusfigures::endCountFigures(reward, m_dTestEndCount / bonusfigures::kTestPlayCount,
                                         m_fExpectedEndCount, expected);
}
