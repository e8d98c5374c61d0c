// The first-purchase button's countdown of the offer's hour on the device clock, and its
// time-out flag: at the window's end (the label keeping its last text) and, from `init`,
// for a window never opened.
#include "lobby/FirstPurchaseMenuItem.h"

#include "FeatureStage.h"

#include "ui/LayerBoard.h"
#include "ui/QXLabelSpriteFrame.h"

using engine::Clock;
using lobbytest::FeatureStage;
using lobbytest::kHour;
using lobbytest::kTuesday;

namespace {

// Time moves here only when a test sets the frozen device clock; a single update then brings the
// label and the flag in line with it. The texture is loaded after the stage's own SetUp, which
// starts the drawing view.
class FirstPurchaseMenuItemTest : public FeatureStage {
protected:
    void SetUp() override {
        FeatureStage::SetUp();
        LayerBoard::loadTextureForKey("LobbyLayer/LobbyLayer");
    }
    // The button as the lobby makes it.
    static engine::Ref<FirstPurchaseMenuItem> makeButton() {
        engine::Ref<FirstPurchaseMenuItem> item(new FirstPurchaseMenuItem());
        // The Ref holds a reference of its own, so the one that came with new is given back,
        // leaving the Ref as owner.
        item->release();
        EXPECT_TRUE(item->init());
        return item;
    }
};

} // namespace

TEST_F(FirstPurchaseMenuItemTest, TheButtonCountsDownTheOffersHour) {
    const long long start = kTuesday + 10 * kHour;
    // For a new player this call opens the window, so it has to come before the time is read:
    // without it the end time stays negative, as the next test shows.
    ASSERT_TRUE(player()->isFirstPurchaseEnabled());
    ASSERT_EQ(player()->getFirstPurchaseTime(), start + kHour);
    engine::Ref<FirstPurchaseMenuItem> item = makeButton();
    EXPECT_STREQ(item->getTimeLabel()->getString(), "01:00:00");
    EXPECT_FALSE(item->isTimeOut());
    const struct {
        long long left;
        const char* text;
    } cases[] = {{3599, "00:59:59"}, {1800, "00:30:00"}, {61, "00:01:01"}, {1, "00:00:01"}};
    for (const auto& c : cases) {
        // The clock jumps while update gets the same 1/60 s, so the text must come from the clock:
        // 61 seconds left read 00:01:01.
        Clock::setTime(start + kHour - c.left);
        item->update(1.0f / 60);
        EXPECT_STREQ(item->getTimeLabel()->getString(), c.text) << c.left;
        EXPECT_FALSE(item->isTimeOut());
    }
    Clock::setTime(start + kHour);
    item->update(1.0f / 60);
    EXPECT_TRUE(item->isTimeOut());
    EXPECT_STREQ(item->getTimeLabel()->getString(), "00:00:01") << "the label keeps its last text";

    // Only clearTimeOut lowers the flag.
    Clock::setTime(start);
    item->update(1.0f / 60);
    EXPECT_TRUE(item->isTimeOut());
    item->clearTimeOut();
    EXPECT_FALSE(item->isTimeOut());
}

TEST_F(FirstPurchaseMenuItemTest, AWindowNeverOpenedTimesOutAtOnce) {
    ASSERT_LT(player()->getFirstPurchaseTime(), 0);
    engine::Ref<FirstPurchaseMenuItem> item = makeButton();
    EXPECT_TRUE(item->isTimeOut());
    EXPECT_STREQ(item->getTimeLabel()->getString(), "00:00:00");
}

// With 5 hours, or 18000 seconds, left the countdown is held at 3600.
TEST_F(FirstPurchaseMenuItemTest, AWindowEndingMoreThanAnHourAheadShowsAnHour) {
    player()->setFirstPurchaseTime(Clock::seconds() + 5 * kHour);
    engine::Ref<FirstPurchaseMenuItem> item = makeButton();
    EXPECT_STREQ(item->getTimeLabel()->getString(), "01:00:00");
    EXPECT_FALSE(item->isTimeOut());
}
