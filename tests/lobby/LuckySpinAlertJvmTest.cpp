// The lucky wheel's analytics through the Java stand-in: none for the very first spin, then
// one "LuckySpin" event a spin with the prize, the level and the price.
#include "lobby/LuckySpinAlert.h"
#include "lobby/LuckySpinMenuItem.h"

#include "FeatureStageJvmTest.h"

#include "kit/RandomUtil.h"
#include "support/JvmFixture.h"

#include <string>
#include <vector>

using testsupport::InputDriver;
using testsupport::JavaRecorder;

namespace {

// The helpers drive a spin through the popup's real button and read back what reached the Java
// recorder. Frames are stepped on the director alone, so the device clock stays frozen while the
// wheel turns.
class LuckySpinAlertJvmTest : public lobbytest::FeatureStageJvmTest {
protected:
    static void spinToTheEnd(LuckySpinAlert* alert) {
        ASSERT_TRUE(InputDriver::tapNode(alert->getSpinItem()));
        // There is no frame limit here: the loop relies on the wheel coming to a stop.
        while (alert->isSpinning()) {
            engine::Director::shared().stepFrame(InputDriver::kFrame);
        }
    }
    static std::vector<std::string> luckySpinEvents() {
        std::vector<std::string> events;
        for (const std::string& call : JavaRecorder::joinedCalls("event")) {
            // Finding the prefix at position 0 means the call starts with it; its 10 characters,
            // space included, are then cut off, leaving the names and values in brackets.
            if (call.rfind("LuckySpin ", 0) == 0) {
                events.push_back(call.substr(10));
            }
        }
        return events;
    }
};

} // namespace

TEST_F(LuckySpinAlertJvmTest, EverySpinButTheFirstSendsItsPrizeLevelAndPrice) {
    GameUser* player = DataSource::sharedDataSource()->getGameUser();
    player->setCoinsCount(10000);
    player->setLevel(7);
    LuckySpinAlert* alert = LuckySpinAlert::create();
    ASSERT_NE(alert, nullptr);
    alert->showInNode(m_pScene, true);
    engine::Director::shared().stepFrame(1.0f);
    spinToTheEnd(alert);
    EXPECT_TRUE(luckySpinEvents().empty()) << "the first spin sends nothing";

    // The seed makes the second draw the same in each run; the first spin has its prize fixed.
    RandomUtil::setRandomSeed(11);
    spinToTheEnd(alert);
    const std::vector<std::string> events = luckySpinEvents();
    ASSERT_EQ(events.size(), 1u);
    // The texts stand in sector order, so the drawn sector is the index: sector 3 gives
    // Coins_1000.
    static const char* const kPrizeTexts[] = {"Coins_300",   "Coins_500",   "BoosterX3_1", "Coins_1000",
                                              "Coins_400",   "BoosterX2_1", "Coins_5000",  "Coins_100",
                                              "BoosterX5_1", "Coins_700",   "Coins_200",   "BoosterX10_1"};
    EXPECT_EQ(events[0], std::string("[Reward, Level, Spend] [") + kPrizeTexts[alert->getPrizeSector()] +
                             ", Level_7, Coins_500]");
}
