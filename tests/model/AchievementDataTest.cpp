// Mission records: a new record, the texts in English and Chinese, progress and percentage
// from the controller's counters, and the saved form.
#include "MissionFixture.h"

#include "model/GameUserDefine.h"

#include "kit/DictionaryPath.h"
#include "kit/QXCoder.h"

#include "engine/base/Dictionary.h"

#include <gtest/gtest.h>

using missiontest::Stage;

namespace {

// Checks single mission records, mostly taken from a controller built anew for each test. Setup
// starts the stage and then creates the controller; teardown lets the controller go before the
// stage stops. Tests change counters through the controller's setters and then read the texts and
// percentage from a record, so the path from counter to record is covered too. Records made
// directly with create() show the defaults and what loading alone restores.
class AchievementDataTest : public testing::Test {
protected:
    void SetUp() override {
        m_stage.start();
        m_pController = AchievementController::create(nullptr);
    }
    void TearDown() override {
        m_pController = nullptr;
        m_stage.stop();
    }
    // A mission of the table, with its texts not yet made.
    AchievementData* mission(int id) { return m_pController->getAchievementData(id); }

    Stage m_stage;
    engine::Ref<AchievementController> m_pController;
};

} // namespace

TEST_F(AchievementDataTest, ANewRecord) {
    AchievementData* record = AchievementData::create();
    EXPECT_EQ(record->getAchievementID(), 0);
    EXPECT_EQ(record->getNextAchievementID(), -1);
    EXPECT_EQ(record->getAchievementStatus(), kAchievementStatusLocked);
    EXPECT_EQ(record->getAchievementType(), kAchievementTypeNone);
    EXPECT_EQ(record->getTargetCount(), 0);
    ASSERT_NE(record->getRewardArray(), nullptr);
    EXPECT_EQ(record->getRewardArray()->count(), 0u);
    EXPECT_EQ(record->getTitle()->getString(), "None");
    EXPECT_EQ(record->getDescription()->getString(), "None");
    // With a target of 0 the progress still reads as a fraction, and the percentage below has to
    // come out as 0 without dividing by that target.
    EXPECT_EQ(record->getProgress()->getString(), "0/0");
    EXPECT_EQ(record->getPercentage(), 0);
    EXPECT_EQ(record->getUmengEventTitle()->getString(), "Unkonw_0");
}

TEST_F(AchievementDataTest, TitlesAndDescriptionsJoinTheKindsTextsAndTheShortTarget) {
    EXPECT_EQ(mission(1)->getTitle()->getString(), "Tycoon 5M");
    EXPECT_EQ(mission(1)->getDescription()->getString(), "Own 5M coins");
    EXPECT_EQ(mission(84)->getTitle()->getString(), "Spinner 1K");
    // The level's second text follows the number without a space in every language.
    EXPECT_EQ(mission(21)->getDescription()->getString(), "Reach level 5!");
    EXPECT_EQ(mission(91)->getUmengEventTitle()->getString(), "BuyCoins_200000");
    // The event title carries the whole target, 5000000, where the player's title shortens the
    // same number to 5M.
    EXPECT_EQ(mission(1)->getUmengEventTitle()->getString(), "Rich_5000000");

    // Made once and kept, even when the language changes.
    qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageSimplifiedChinese);
    // Mission 1 had its title made in English above, so it stays English. Mission 2 is first asked
    // for its title after the switch and gets the Chinese text, so the order of these calls
    // matters.
    EXPECT_EQ(mission(1)->getTitle()->getString(), "Tycoon 5M");
    EXPECT_EQ(mission(2)->getTitle()->getString(), "大富翁10M");
    EXPECT_EQ(mission(2)->getDescription()->getString(), "拥有10M金币");
    EXPECT_EQ(mission(22)->getDescription()->getString(), "达到10级");
    qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageTraditionalChinese);
    EXPECT_EQ(mission(3)->getTitle()->getString().find(' '), std::string::npos);

    // Clearing the title must not leave the getter with an empty text, while a title set by hand
    // is given back as it is.
    mission(4)->setTitle(nullptr);
    EXPECT_NE(mission(4)->getTitle()->getString(), "");
    mission(4)->setTitle("Own title");
    EXPECT_EQ(mission(4)->getTitle()->getString(), "Own title");
}

TEST_F(AchievementDataTest, ProgressAndPercentageReadTheKindsCounter) {
    m_pController->setLevel(3);
    EXPECT_EQ(mission(21)->getProgress()->getString(), "3/5");
    // 3 of 5 levels is 3 * 100 / 5 = 60.
    EXPECT_EQ(mission(21)->getPercentage(), 60);

    m_pController->setBuyCoinCount(150000);
    EXPECT_EQ(mission(91)->getProgress()->getString(), "150K/200K");
    EXPECT_EQ(mission(91)->getPercentage(), 75);

    // The 64-bit counters are read in full.
    m_pController->setCoinCount(3000000000LL);
    // 3,000,000,000 is past the 32-bit signed limit of 2,147,483,647, so a cut counter would show
    // here. The count is also far above the target of 5M and is shown without being capped.
    EXPECT_EQ(mission(1)->getProgress()->getString(), "3,000M/5M");
    m_pController->setSingleWinning(4000000000LL);
    EXPECT_EQ(m_pController->getCounterValue(kAchievementTypeSingleWinning), 4000000000LL);

    // With no coins the counter alone would give 0 percent, so the 100 expected below can only
    // come from the status.
    m_pController->setCoinCount(0);
    for (int status : {kAchievementStatusCompleted, kAchievementStatusClaimed}) {
        mission(1)->setAchievementStatus(status);
        EXPECT_EQ(mission(1)->getPercentage(), 100) << status;
    }

    // Kind 8 has no counter.
    AchievementData* lonely = AchievementData::create();
    lonely->setAchievementType(kAchievementTypeNone);
    lonely->setTargetCount(10);
    EXPECT_EQ(lonely->getProgress()->getString(), "0/10");
}

TEST_F(AchievementDataTest, OnlyTheIdAndTheStatusAreSaved) {
    AchievementData* saved = mission(33);
    saved->setAchievementStatus(kAchievementStatusCompleted);
    engine::Dictionary* record = qorvex::QXCoder::getObjectDictionary(saved);
    auto* keys = engine::cast<engine::Dictionary>(record->objectForKey(std::string("CodingValue")));
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->count(), 2u);
    // Entries are read by position, so this fixes the order of the two keys as well as their
    // names.
    EXPECT_EQ(keys->entries()[0].stringKey, "AchievementID");
    EXPECT_EQ(keys->entries()[1].stringKey, "AchievementStatus");

    AchievementData* loaded = AchievementData::create();
    loaded->initWithCoder(qorvex::QXCoder::getDecodeObject(keys));
    EXPECT_EQ(loaded->getAchievementID(), 33);
    EXPECT_EQ(loaded->getAchievementStatus(), kAchievementStatusCompleted);
    EXPECT_EQ(loaded->getTargetCount(), 0) << "the rest comes from the table";

    // An empty coder is loaded over a record that already holds ID 33. Missing keys must overwrite
    // both fields with 0, not leave the earlier values standing.
    loaded->initWithCoder(qorvex::QXCoder::create());
    EXPECT_EQ(loaded->getAchievementID(), 0);
    EXPECT_EQ(loaded->getAchievementStatus(), 0);
}
