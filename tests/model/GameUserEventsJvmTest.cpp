// The player's analytics of the first run and of the rate prompt, as the Java analytics class
// receives them: the funnel steps once each and in order, the first lobby click once, and
// the prompt with its two answers.
#include "model/AppInfo.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "model/PurchaseFixture.h"

#include "support/JvmFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using purchasetest::events;
using testsupport::JavaRecorder;

namespace {

GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

class GameUserEventsJvmTest : public testsupport::EnglishJvmTest {
protected:
    void SetUp() override {
        testsupport::EnglishJvmTest::SetUp();
        purchasetest::newPlayer();
        JavaRecorder::clear();
    }
    void TearDown() override {
        purchasetest::newPlayer();
        testsupport::EnglishJvmTest::TearDown();
    }
};

} // namespace

TEST_F(GameUserEventsJvmTest, TheFunnelReportsEachStepOnceAndInOrder) {
    player()->updateFTUE_Step(kFTUE_StepSlots); // before the lobby: nothing
    for (int step = kFTUE_StepLobby; step <= kFTUE_StepLevel5; ++step) {
        player()->updateFTUE_Step(step);
        player()->updateFTUE_Step(step); // a second report of the same step
    }
    player()->updateFTUE_Step(8);
    EXPECT_EQ(events({"FTUE"}),
              (std::vector<std::string>{"FTUE Lobby", "FTUE Slots", "FTUE Spin", "FTUE Level_2",
                                        "FTUE Level_3", "FTUE Level_4", "FTUE Level_5"}));

    // A player loaded from a save is no first run.
    player()->chargeProduct(0, kIAPProductTypeCoins);
    purchasetest::restart();
    JavaRecorder::clear();
    player()->updateFTUE_Step(kFTUE_StepLobby);
    player()->firstClickInLobby(kLobbyItemTagFreeGift);
    EXPECT_TRUE(events().empty());
}

TEST_F(GameUserEventsJvmTest, OnlyTheFirstLobbyClickIsReported) {
    player()->firstClickInLobby(0);
    player()->firstClickInLobby(19);
    player()->firstClickInLobby(kLobbyItemTagMiniSlotsSpin);
    player()->firstClickInLobby(kLobbyItemTagSlots1001);
    EXPECT_EQ(events(), std::vector<std::string>{"FirstClickInLobby MiniSlots_Spin"});
}

TEST_F(GameUserEventsJvmTest, TheRatePromptAndItsAnswers) {
    player()->setLevel(12);
    player()->showRateAlert();
    EXPECT_EQ(JavaRecorder::calls("showAlertRate").size(), 1u);
    player()->rateAlertDidRate();
    player()->rateAlertDidRate();
    player()->rateAlertDidCancel();
    EXPECT_EQ(events(),
              (std::vector<std::string>{"RateAlert [DidShow] [Level_12]", "RateAlert [DidRate] [Level_12]",
                                        "RateAlert [DidRate] [Level_12]"}));
    EXPECT_TRUE(DataSource::sharedDataSource()->getAppInfo()->getDidRate());
}
