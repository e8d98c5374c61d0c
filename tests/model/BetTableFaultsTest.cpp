// Bet tables that cannot be played: a bet of 0 or below, or past 32 bits, is a fault of the
// table, and the player refuses to spin on it instead of paying or spinning for nothing.
#include "model/BetFactory.h"

#include "kit/DictionaryPath.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Feeds the bet factory tables with one questionable value and looks at the load error it reports,
// then checks the bounded integer reader directly. The helper puts the value under test in step 0
// and a valid 100 in step 1, so a reported fault must name step 0. A null value leaves the key out
// altogether, which stands for a missing bet.
engine::Array* tableWith(engine::Object* firstValue) {
    engine::Array* table = engine::Array::create();
    // The cast gives both elements the type engine::Object*; a braced list in a range loop needs
    // one common type.
    for (engine::Object* value : {firstValue, static_cast<engine::Object*>(engine::Integer::create(100))}) {
        engine::Dictionary* step = engine::Dictionary::create();
        if (value) {
            step->setObject(value, "BetValue");
        }
        table->addObject(step);
    }
    return table;
}

} // namespace

TEST(BetTableFaultsTest, EveryBetValueIsAWholeNumberFrom1To32Bits) {
    const struct {
        engine::Object* value;
        bool fault;
    } cases[] = {
        {engine::Integer::create(1), false},
        {engine::Integer::create(INT_MAX), false},
        {engine::String::create("250"), false},
        {nullptr, false}, // missing: the default bet of 1
        {engine::Integer::create(0), true},
        {engine::Integer::create(-500), true},
        {engine::Double::create(1099511627776.0), true}, // 2^40, which an int reader cuts
        {engine::Double::create(2.5), true},
        {engine::String::create("-1"), true},
        {engine::String::create("99999999999"), true},
        {engine::String::create("12 coins"), true},
    };
    BetFactory* bets = BetFactory::sharedBetFactory();
    for (const auto& c : cases) {
        bets->initWithCfg(tableWith(c.value));
        SCOPED_TRACE(bets->getLoadError());
        EXPECT_EQ(!bets->getLoadError().empty(), c.fault);
        if (c.fault) {
            // Position 0 means that the message begins with this text, naming both the step and
            // the file.
            EXPECT_EQ(bets->getLoadError().find("bet step 0 of GameCfg/Bet.plist"), 0u);
        }
    }
    // Puts the sample table back into the shared factory, and a good load must also clear the
    // error of the last faulty one.
    bets->init();
    EXPECT_EQ(bets->getLoadError(), "") << "the sample table";
}

TEST(BetTableFaultsTest, BoundedReadsTellNumbersTheIntReaderWouldCut) {
    engine::Dictionary* cfg = engine::Dictionary::create();
    // This is 2^32 + 9. Cut to 32 bits it would be 9, which lies within 1 to 30 and would pass
    // unnoticed.
    cfg->setObject(engine::Double::create(4294967305.0), "Wide");
    cfg->setObject(engine::Integer::create(30), "Lines");
    int value = -7;
    EXPECT_FALSE(boundedIntAtPath(cfg, "Wide", 1, 30, &value));
    EXPECT_FALSE(boundedIntAtPath(cfg, "Missing", 1, 30, &value));
    EXPECT_FALSE(boundedIntAtPath(cfg, "Lines", 1, 29, &value));
    // The starting -7 is outside every range used here, so it shows that none of the three failed
    // reads wrote to the output.
    EXPECT_EQ(value, -7);
    // The upper bound is inclusive: 30 passes with a limit of 30 and failed above with 29.
    EXPECT_TRUE(boundedIntAtPath(cfg, "Lines", 1, 30, &value));
    EXPECT_EQ(value, 30);
}
