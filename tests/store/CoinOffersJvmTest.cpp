// The two coin offers against the recording stand-ins of the Java layer: which offer a player
// short of coins can be made, the Show event only for an offer made, the pack handed to Java
// and the offer closed by the billing answer for that very pack, the struck amounts, the
// localized price and the first-purchase countdown.
#include "store/FirstPurchaseAlert.h"
#include "store/OnScreen.h"
#include "store/OutOfCoinsAlert.h"
#include "store/StoreScreenFixture.h"

#include "model/IAPHelper.h"
#include "model/IAPProduct.h"
#include "model/PurchaseFixture.h"

#include "kit/BuildSettings.h"
#include "ui/QXLabelBMFont.h"
#include "ui/QXLabelSpriteFrame.h"

#include "store/BillingAnswers.h"
#include "support/JvmFixture.h"

#include "engine/base/Clock.h"
#include "engine/base/String.h"
#include "engine/services/Jni.h"
#include "engine/services/JniLocalRef.h"
#include "engine/services/JniStaticMethod.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using purchasetest::events;
using testsupport::InputDriver;
using testsupport::JavaRecorder;

namespace {

// Wednesday 11 March 2026, 12:00:00 UTC.
constexpr long long kNoon = 1773230400;
// A check against this list covers all three names at once, so an exact match also fails when a
// different offer logs something.
const std::vector<std::string> kOfferEvents = {"OutOfCoins", "OutOfCoins_Spin", "FirstPurchase"};
// A null product or a null id gives an empty string, so a missing pack fails a comparison instead
// of crashing the test run.
std::string idOf(IAPProduct* product) {
    return product && product->getProductId() ? product->getProductId()->getString() : std::string();
}

// Runs each test on a stopped clock with a fresh player, so the one-hour purchase window can be
// checked to the second by setting the time.
class CoinOffersJvmTest : public testsupport::EnglishJvmTest {
protected:
    // The order matters. The clock is fixed before the player is made, so the window is counted
    // from kNoon. The recorder is cleared last, so nothing logged during start-up reaches a test's
    // event checks.
    void SetUp() override {
        testsupport::EnglishJvmTest::SetUp();
        engine::Clock::setLocalOffset(0);
        engine::Clock::setTime(kNoon);
        purchasetest::newPlayer();
        IAPHelper::sharedIAPHelper()->setIsRequestingLocalizedPrice(false);
        m_screen.start();
        ASSERT_TRUE(m_screen.drawing());
        JavaRecorder::clear();
    }
    // The clock is shared by the whole process, so the system zone and time are put back here;
    // otherwise later tests would run at this fixed noon.
    void TearDown() override {
        m_screen.stop();
        purchasetest::newPlayer();
        engine::Clock::useSystemTimeZone();
        engine::Clock::useSystemTime();
        testsupport::EnglishJvmTest::TearDown();
    }
    // Takes the last child of the board's menu, so it depends on the buy button being added last.
    // An empty menu gives nullptr, which tapNode answers with false.
    static engine::Node* buyButton(AlertBase* alert) {
        const auto& buttons = alert->getBoardMenu()->getChildren();
        return buttons.empty() ? nullptr : buttons.back().get();
    }

    storetest::StoreScreen m_screen;
};

TEST_F(CoinOffersJvmTest, TheFirstPurchaseOfferIsMadeOnlyWhileItsWindowIsOpen) {
    GameUser* user = m_screen.player();
    ASSERT_TRUE(user->isFirstPurchaseEnabled()) << "a new player's window opens";
    FirstPurchaseAlert* first = m_screen.show(FirstPurchaseAlert::create(kFirstPurchaseSourceSpin));
    ASSERT_NE(first, nullptr);
    // show() has already stepped a second of frames, yet the full hour is expected: the countdown
    // follows the stopped clock, not the frame time.
    EXPECT_EQ(std::string(first->getCountdownLabel()->getString()), "01:00:00");
    EXPECT_EQ(events(kOfferEvents),
              std::vector<std::string>{"FirstPurchase [Level, FromSpin] [Level_1, Show]"});
    first->dismiss(false);

    // An hour on the window is over: the spin short of coins gets the out-of-coins offer.
    engine::Clock::setTime(kNoon + 3601);
    // Drops the first offer's Show, which would otherwise make the empty check below fail.
    JavaRecorder::clear();
    EXPECT_FALSE(user->isFirstPurchaseEnabled());
    EXPECT_EQ(FirstPurchaseAlert::create(kFirstPurchaseSourceSpin), nullptr);
    EXPECT_TRUE(events(kOfferEvents).empty()) << "no Show for an offer not made";
    // This alert is created but not put in the scene, so the Show event checked next has to come
    // from create() itself.
    OutOfCoinsAlert* out = OutOfCoinsAlert::create(kOutOfCoinsSourceSpin);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(events(kOfferEvents),
              std::vector<std::string>{"OutOfCoins_Spin [Level, FromSpin] [Level_1, Show]"});

    // A catalogue without the pack makes no offer and shows nothing.
    qorvex::BuildSettings& settings = qorvex::BuildSettings::current();
    // The settings object is shared, so the real id is kept and put back at the end. The checks in
    // between are EXPECT, not ASSERT, so a failure still reaches the line that restores it.
    const std::string pack = settings.outOfCoinsProductId;
    settings.outOfCoinsProductId = "com.qorvex.tavrino.none";
    JavaRecorder::clear();
    EXPECT_EQ(OutOfCoinsAlert::create(kOutOfCoinsSourceLuckSpin), nullptr);
    EXPECT_TRUE(events(kOfferEvents).empty());
    settings.outOfCoinsProductId = pack;
}

TEST_F(CoinOffersJvmTest, BuyingHandsThePackToJavaAndOnlyItsPurchaseClosesTheOffer) {
    GameUser* user = m_screen.player();
    // Held: the purchase removes it from the scene.
    engine::Ref<OutOfCoinsAlert> offer = m_screen.show(OutOfCoinsAlert::create(kOutOfCoinsSourceSpin));
    ASSERT_NE(offer, nullptr);
    IAPProduct* pack = offer->getProduct();
    EXPECT_EQ(idOf(pack), qorvex::BuildSettings::current().outOfCoinsProductId);
    // The struck amount is half the reward: a pack of 1000 coins would show 500 crossed out.
    EXPECT_EQ(offer->getBeforeAmount(), pack->getRewardNumber() / 2);

    JavaRecorder::clear();
    ASSERT_TRUE(InputDriver::tapNode(buyButton(offer)));
    const std::vector<testsupport::JavaCall> asked = JavaRecorder::calls("purchaseProduct");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].texts().at(0), idOf(pack));
    // The tap is logged under OutOfCoins, while showing the same offer from a spin is logged under
    // OutOfCoins_Spin.
    EXPECT_EQ(events(kOfferEvents),
              std::vector<std::string>{"OutOfCoins [Level, FromSpin] [Level_1, BuyCoins]"});
    EXPECT_EQ(user->getCoinsCount(), storetest::StoreScreen::kCoins) << "the tap credits nothing";

    // Coin pack 2 plays the other purchase, so the configured out-of-coins pack has to be a
    // different one for this step to prove anything.
    storetest::deliverPurchase(idOf(IAPHelper::sharedIAPHelper()->getCoinProduct(2)), "GPA.8000-0001");
    // A second of frames gives a closing animation time to finish, so a wrongly started close
    // would be seen by the parent check.
    InputDriver::stepSeconds(1);
    EXPECT_TRUE(offer->getParent()) << "another pack leaves the offer open";
    // The other pack may have changed the balance, so the next sum starts from this value and not
    // from kCoins.
    const long long afterOther = user->getCoinsCount();

    JavaRecorder::clear();
    // The same order id is delivered twice with no frame between, so the repeat arrives before the
    // offer has had a frame in which to go.
    storetest::deliverPurchase(idOf(pack), "GPA.8000-0002");
    storetest::deliverPurchase(idOf(pack), "GPA.8000-0002");
    EXPECT_EQ(user->getCoinsCount(), afterOther + pack->getRewardNumber()) << "credited once, by the model";
    const std::vector<std::string> paid = events({"OutOfCoins"});
    // Two deliveries but one event: the repeated order must not log a second payment either.
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_NE(paid[0].find("PaySuccess"), std::string::npos) << paid[0];
    InputDriver::stepSeconds(1);
    EXPECT_FALSE(offer->getParent()) << "closed by its own pack's purchase";
}

TEST_F(CoinOffersJvmTest, TheFirstPurchaseOfferCountsDownAndGoesWhenTheWindowEnds) {
    struct Case {
        float left;
        const char* text;
    };
    // The fraction is dropped, not rounded: 59.5 shows 59 seconds, and 3661.9 is cut to 3661,
    // which is one hour, one minute and one second. The last half second therefore already reads
    // zero while the window is still open.
    const Case cases[] = {{59.5f, "00:00:59"}, {3600, "01:00:00"}, {3661.9f, "01:01:01"}, {0.5f, "00:00:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FirstPurchaseAlert::countdownText(c.left), c.text) << c.left;
    }

    ASSERT_TRUE(m_screen.player()->isFirstPurchaseEnabled());
    // Held: the end of its window removes it from the scene.
    engine::Ref<FirstPurchaseAlert> offer =
        m_screen.show(FirstPurchaseAlert::create(kFirstPurchaseSourceLobby));
    ASSERT_NE(offer, nullptr);
    // This offer strikes a tenth of the reward, where the out-of-coins offer strikes half.
    EXPECT_EQ(offer->getBeforeAmount(), offer->getProduct()->getRewardNumber() / 10);
    EXPECT_EQ(idOf(offer->getProduct()), qorvex::BuildSettings::current().firstPurchaseProductId);
    // The price arrives after the offer is on screen, so the label has to be updated in place, and
    // the text is shown exactly as delivered.
    storetest::deliverPrices({idOf(offer->getProduct())}, {"9,99 €"});
    EXPECT_EQ(std::string(offer->getPriceLabel()->getString()), "9,99 €");

    // 3541 seconds into the window, 59 are left; one frame is enough for the label to catch up
    // with the clock.
    engine::Clock::setTime(kNoon + 3600 - 59);
    InputDriver::stepFrames(1);
    EXPECT_EQ(std::string(offer->getCountdownLabel()->getString()), "00:00:59");
    // Exactly 3600 seconds counts as over, so the end of the window is not part of it.
    engine::Clock::setTime(kNoon + 3600);
    InputDriver::stepFrames(1);
    EXPECT_FALSE(offer->getParent()) << "gone at the next frame, without animation";
}

TEST_F(CoinOffersJvmTest, Shot) {
    OutOfCoinsAlert* offer = m_screen.show(OutOfCoinsAlert::create(kOutOfCoinsSourceSpin));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(storetest::offScreen(offer), "");
    EXPECT_TRUE(storetest::StoreScreen::shot("out_of_coins.png"));
    // Taken out at once so that the second picture holds a single popup. The pointer is not held
    // by a Ref here, so it must not be used after this.
    offer->removeFromParentAndCleanup(true);
    ASSERT_TRUE(m_screen.player()->isFirstPurchaseEnabled());
    FirstPurchaseAlert* first = m_screen.show(FirstPurchaseAlert::create(kFirstPurchaseSourceLobby));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(storetest::offScreen(first), "");
    EXPECT_TRUE(storetest::StoreScreen::shot("first_purchase.png"));
}

} // namespace
