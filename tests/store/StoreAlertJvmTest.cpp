// The store against the recording stand-ins of the Java layer: each tab's packs and prices
// from the catalogue, the price request and its answer, a purchase handed to Java and
// credited once by the billing callback (a failed one never), taps on hidden content, and
// the analytics of showing, tapping and paying.
#include "store/BoostersMenuItem.h"
#include "store/OnScreen.h"
#include "store/ProductMenuItem.h"
#include "store/StoreAlert.h"
#include "store/StoreScreenFixture.h"

#include "model/GameUserDefine.h"
#include "model/IAPHelper.h"
#include "model/IAPProduct.h"
#include "model/PurchaseFixture.h"

#include "config/IAPProductCfg.h"
#include "ui/QXLabelBMFont.h"
#include "ui/RadioMenu.h"

#include "store/BillingAnswers.h"
#include "support/JvmFixture.h"

#include "engine/base/String.h"
#include "engine/runtime/Menu.h"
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

std::string idOf(IAPProduct* product) {
    return product && product->getProductId() ? product->getProductId()->getString() : std::string();
}

// A missing label or text reads as empty, so it shows up as a failed comparison and not as a
// crash.
std::string text(QXLabelBMFont* label) {
    return label && label->getString() ? label->getString() : std::string();
}

// The purchases handed to Java, by product id.
std::vector<std::string> purchasesAsked() {
    // Keeps the order of the calls. A call without text arguments still adds an empty entry, so an
    // unexpected call cannot go unnoticed in an exact comparison.
    std::vector<std::string> ids;
    for (const testsupport::JavaCall& call : JavaRecorder::calls("purchaseProduct")) {
        ids.push_back(call.texts().empty() ? std::string() : call.texts()[0]);
    }
    return ids;
}

// Opens the store in a live scene and reads the results from three places: the cells on screen,
// the calls recorded for Java and the player's balance. Billing answers are delivered by hand, so
// a test decides when, and how often, a purchase completes.
class StoreAlertJvmTest : public testsupport::EnglishJvmTest {
protected:
    // The price flags sit on the shared IAPHelper and outlive a test. Without resetting them, a
    // store opened after another test had delivered prices would not ask for them again. Clearing
    // the recorder comes last, to discard calls made during start-up.
    void SetUp() override {
        testsupport::EnglishJvmTest::SetUp();
        purchasetest::newPlayer();
        IAPHelper* iap = IAPHelper::sharedIAPHelper();
        iap->setIsRequestingLocalizedPrice(false);
        iap->setDidUpdateLocalizedPrice(false);
        m_screen.start();
        ASSERT_TRUE(m_screen.drawing());
        JavaRecorder::clear();
    }
    // The scene is torn down before the player is replaced, so no open store is left showing the
    // old player.
    void TearDown() override {
        m_screen.stop();
        purchasetest::newPlayer();
        testsupport::EnglishJvmTest::TearDown();
    }
    // A null from create() passes through show() unchanged, so callers can assert on the result.
    StoreAlert* open(int tab, int source) { return m_screen.show(StoreAlert::create(tab, source)); }
    // Cells are tagged with their pack number, counted from 1, inside the first Menu found among
    // the content's children; later menus are not searched. Gives nullptr for a tab not built yet,
    // a missing pack or an item of another type.
    static ProductMenuItem* cell(engine::Node* content, int n) {
        if (!content) {
            return nullptr;
        }
        for (const engine::Ref<engine::Node>& child : content->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child.get())) {
                return dynamic_cast<ProductMenuItem*>(menu->getChildByTag(n));
            }
        }
        return nullptr;
    }
    // Unlike cell(), this expects the menu to be the very first child of the pack node, so a
    // decoration added before it would make each lookup fail.
    static BoostersMenuItem* boosterCell(engine::Node* packs, int n) {
        engine::Node* menu =
            packs && !packs->getChildren().empty() ? packs->getChildren().at(0).get() : nullptr;
        return menu ? dynamic_cast<BoostersMenuItem*>(menu->getChildByTag(n)) : nullptr;
    }

    storetest::StoreScreen m_screen;
};

TEST_F(StoreAlertJvmTest, EachTabShowsItsPacksWithTheirPricesAndTakesTheLocalizedOnes) {
    IAPHelper* iap = IAPHelper::sharedIAPHelper();
    StoreAlert* store = open(kStoreAlertTabTypeCoins, kShowStoreSourceGame);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(JavaRecorder::calls("requestLocalizedPrice").size(), 1u) << "asked for the prices on entering";
    EXPECT_EQ(store->getGemsNode(), nullptr) << "a tab is built on its first showing";
    // Tabs are picked by their position in the menu: 1 is gems and 2 is boosters, as the current
    // tab confirms afterwards.
    ASSERT_TRUE(InputDriver::tapNode(store->getTabMenu()->getChildren().at(1).get()));
    ASSERT_EQ(store->getCurrentTab(), kStoreAlertTabTypeGems);
    EXPECT_FALSE(store->getCoinsNode()->isVisible());

    std::vector<std::string> ids;
    std::vector<std::string> prices;
    for (int n = 1; n <= StoreAlert::kCellCount; ++n) {
        SCOPED_TRACE(n);
        // Both tabs are checked in one pass although the coins tab is now hidden: its cells stay
        // built and keep their labels.
        for (bool coins : {true, false}) {
            IAPProduct* product = coins ? iap->getCoinProduct(n) : iap->getGemProduct(n);
            ProductMenuItem* item = cell(coins ? store->getCoinsNode() : store->getGemsNode(), n);
            // The sample catalogue has five gem packs: a missing pack leaves its place empty.
            ASSERT_EQ(item != nullptr, product != nullptr);
            if (!product) {
                continue;
            }
            EXPECT_EQ(item->getProductId()->getString(), idOf(product));
            EXPECT_EQ(text(item->getPriceLabel()), product->getPrice()->getString())
                << "the catalogue's dollars";
            EXPECT_EQ(text(item->getPriceLabel()).substr(0, 1), "$");
            ids.push_back(idOf(product));
            // Each price is unique across both tabs, so mixed-up cells or tabs would show. Coin
            // pack 2 gets "2,99 €" and gem pack 2 gets "2,49 €".
            prices.push_back(std::to_string(n) + (coins ? ",99 €" : ",49 €"));
        }
    }
    // One answer covers both grids, and the hidden coins cells must take their new prices as well,
    // not only the tab on screen.
    storetest::deliverPrices(ids, prices);
    for (int n = 1; n <= StoreAlert::kCellCount; ++n) {
        EXPECT_EQ(text(cell(store->getCoinsNode(), n)->getPriceLabel()), std::to_string(n) + ",99 €");
        if (ProductMenuItem* gems = cell(store->getGemsNode(), n)) {
            EXPECT_EQ(text(gems->getPriceLabel()), std::to_string(n) + ",49 €");
        }
    }

    store->dismiss(false);
    JavaRecorder::clear();
    // A new store is made after the first is dismissed, so the knowledge that prices have arrived
    // must live outside the store itself.
    ASSERT_NE(open(kStoreAlertTabTypeGems, kShowStoreSourceLobbyGems), nullptr);
    EXPECT_TRUE(JavaRecorder::calls("requestLocalizedPrice").empty()) << "the prices are known now";
}

TEST_F(StoreAlertJvmTest, TheBoosterTabOpensOnTheTypeAskedForWithItsPacks) {
    StoreAlert* store = StoreAlert::create(kStoreAlertTabTypeBoosters, kShowStoreSourceBoosters);
    // Created directly and not through open(), because the booster type has to be switched before
    // the store enters the scene.
    ASSERT_NE(store, nullptr);
    EXPECT_NE(store->getBoosterPackNode(kBoostersTypeX2), nullptr) << "the tab's own default first";
    store->switchBoostersTab(kBoostersTypeX5);
    m_screen.show(store);
    EXPECT_EQ(store->getCurrentBoostersType(), kBoostersTypeX5);
    EXPECT_EQ(store->getBoostersSubTabMenu()->getCurrentMenuItem()->getTag(), kBoostersTypeX5);
    // The default type's node was built at creation, so it is hidden, while a type that was not
    // asked for has no node at all.
    EXPECT_FALSE(store->getBoosterPackNode(kBoostersTypeX2)->isVisible());
    ASSERT_TRUE(store->getBoosterPackNode(kBoostersTypeX5)->isVisible());
    EXPECT_EQ(store->getBoosterPackNode(kBoostersTypeX3), nullptr);
    const engine::Node* x5Tab = store->getBoostersSubTabMenu()->getChildByTag(kBoostersTypeX5);
    EXPECT_FLOAT_EQ(store->getArrow()->getPositionY(), x5Tab->getPositionY()) << "the arrow at its sub tab";
    for (int pack = 1; pack <= StoreAlert::kBoosterCellCount; ++pack) {
        IAPProduct* product = IAPHelper::sharedIAPHelper()->getBoosterProduct(pack, kBoostersTypeX5);
        BoostersMenuItem* item = boosterCell(store->getBoosterPackNode(kBoostersTypeX5), pack);
        // The cell and the catalogue must agree: either both have this pack or neither does, so a
        // gap in the catalogue is accepted but a lost cell is not.
        ASSERT_EQ(item != nullptr, product != nullptr) << pack;
        if (item) {
            EXPECT_EQ(item->getProductId()->getString(), idOf(product));
            EXPECT_EQ(text(item->getPriceLabel()), product->getPrice()->getString());
        }
    }
    // A missing cell would be nullptr, for which tapNode returns false, so this also proves that
    // pack 3 is there to be tapped.
    ASSERT_TRUE(InputDriver::tapNode(boosterCell(store->getBoosterPackNode(kBoostersTypeX5), 3)));
    EXPECT_EQ(purchasesAsked(), std::vector<std::string>{idOf(
                                    IAPHelper::sharedIAPHelper()->getBoosterProduct(3, kBoostersTypeX5))});
}

// Follows a purchase in its two halves: the tap only asks Java, and the balance moves only when
// the billing answer is delivered.
TEST_F(StoreAlertJvmTest, APurchaseIsCreditedOnceByTheBillingAnswerAndAFailedOneNever) {
    IAPHelper* iap = IAPHelper::sharedIAPHelper();
    StoreAlert* store = open(kStoreAlertTabTypeCoins, kShowStoreSourceGame);
    ASSERT_NE(store, nullptr);
    GameUser* user = m_screen.player();
    IAPProduct* pack = iap->getCoinProduct(2);
    const long long reward = pack->getRewardNumber();

    ASSERT_TRUE(InputDriver::tapNode(cell(store->getCoinsNode(), 2)));
    EXPECT_EQ(purchasesAsked(), std::vector<std::string>{idOf(pack)});
    EXPECT_EQ(user->getCoinsCount(), storetest::StoreScreen::kCoins) << "the tap itself credits nothing";

    storetest::deliverPurchase(idOf(pack), "GPA.7000-0001");
    EXPECT_EQ(user->getCoinsCount(), storetest::StoreScreen::kCoins + reward);
    // The order id, not the product, marks a repeat: the same pack under a new id would be a new
    // purchase.
    storetest::deliverPurchase(idOf(pack), "GPA.7000-0001");
    EXPECT_EQ(user->getCoinsCount(), storetest::StoreScreen::kCoins + reward) << "the same transaction again";
    // The second delivery must not be logged again, or the analytics would count more income than
    // the player paid.
    EXPECT_EQ(events({"PayCoins"}).size(), 1u);
    EXPECT_TRUE(store->getParent()) << "the store stays open";

    ASSERT_TRUE(InputDriver::tapNode(store->getTabMenu()->getChildren().at(1).get()));
    IAPProduct* gems = iap->getGemProduct(1);
    ASSERT_TRUE(InputDriver::tapNode(cell(store->getGemsNode(), 1)));
    // The failure answers a purchase that was really asked for by the tap above, so the whole path
    // is run and not just the callback.
    storetest::failPurchase(idOf(gems));
    // Half a second of frames lets anything put off to a later frame happen before the gems are
    // compared.
    InputDriver::stepSeconds(0.5f);
    EXPECT_EQ(user->getGemsCount(), storetest::StoreScreen::kGems);
    EXPECT_TRUE(events({"PayGems", "Gems_Buy"}).empty());
    EXPECT_TRUE(store->getParent());
}

TEST_F(StoreAlertJvmTest, HiddenTabsNeverActOnATap) {
    IAPHelper* iap = IAPHelper::sharedIAPHelper();
    StoreAlert* store = open(kStoreAlertTabTypeCoins, kShowStoreSourceGame);
    ASSERT_NE(store, nullptr);
    ProductMenuItem* coinCell = cell(store->getCoinsNode(), 3);
    ASSERT_NE(coinCell, nullptr);
    // The position is taken while the coin cell is still on show; it is used again below, when
    // another tab covers the same place.
    const engine::Point where = InputDriver::centreOf(coinCell);
    ASSERT_TRUE(InputDriver::tapNode(store->getTabMenu()->getChildren().at(2).get()));
    ASSERT_EQ(store->getCurrentTab(), kStoreAlertTabTypeBoosters);
    // Calls the handler directly, past the touch handling, so it is the handler itself that must
    // refuse a cell whose tab is hidden.
    store->coinsMenuItemAction(coinCell);
    EXPECT_TRUE(purchasesAsked().empty()) << "a hidden cell buys nothing";

    ASSERT_TRUE(InputDriver::tapNode(store->getTabMenu()->getChildren().at(1).get()));
    // Works because the coins and gems grids share a layout: the spot of coin cell 3 is also that
    // of gem cell 3.
    InputDriver::tapAt(where);
    EXPECT_EQ(purchasesAsked(), std::vector<std::string>{idOf(iap->getGemProduct(3))})
        << "the tap goes to the gems tab shown, not to the coins under it";
    // The gem purchase just asked for has to be dropped before the next check for none.
    JavaRecorder::clear();
    // This cell exists because the boosters tab was opened earlier. It is hidden now through its
    // tab, so the handler has to look beyond the cell's own state.
    store->boosterMenuItemAction(boosterCell(store->getBoosterPackNode(kBoostersTypeX2), 1));
    EXPECT_TRUE(purchasesAsked().empty());
}

TEST_F(StoreAlertJvmTest, AnalyticsOfShowingTappingAndPaying) {
    struct Case {
        int tab;
        int source;
        std::string show;
    };
    // The event name follows the source, not the tab: the coins tab logs ShowStore when opened
    // from the game but ShowGemsStore for source 12. That source has no name, so its parameter
    // stays empty. Tab 9 does not exist, but its showing is logged all the same.
    const Case cases[] = {
        {kStoreAlertTabTypeCoins, kShowStoreSourceGame, "ShowStore [Game] [Level_1]"},
        {kStoreAlertTabTypeBoosters, kShowStoreSourceBoosters, "ShowStore [Boosters] [Level_1]"},
        {kStoreAlertTabTypeGems, kShowStoreSourceLobbyGems, "ShowGemsStore [LobbyGems] [Level_1]"},
        {9, kShowStoreSourceOutOfGemsCleanCD, "ShowGemsStore [OutOfGems_CleanCD] [Level_1]"},
        {kStoreAlertTabTypeCoins, 12, "ShowGemsStore [] [Level_1]"},
    };
    // The stores are created without being shown, so the event is logged by create(), and clearing
    // before each case keeps the comparison to one event.
    for (const Case& c : cases) {
        JavaRecorder::clear();
        StoreAlert* store = StoreAlert::create(c.tab, c.source);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(events({"ShowStore", "ShowGemsStore"}), std::vector<std::string>{c.show});
        // An unknown tab falls back to 0, with no tab selected and no content built, instead of
        // failing or opening a default tab.
        if (c.tab == 9) {
            EXPECT_EQ(store->getCurrentTab(), 0);
            EXPECT_EQ(store->getTabMenu()->getCurrentMenuItem(), nullptr);
            EXPECT_EQ(store->getCoinsNode(), nullptr);
            EXPECT_EQ(store->getGemsNode(), nullptr);
            EXPECT_EQ(store->getBoostersNode(), nullptr);
        }
    }

    StoreAlert* store = open(kStoreAlertTabTypeGems, kShowStoreSourceDouble);
    IAPProduct* gems = IAPHelper::sharedIAPHelper()->getGemProduct(1);
    JavaRecorder::clear();
    ASSERT_TRUE(InputDriver::tapNode(cell(store->getGemsNode(), 1)));
    // The click event must carry where the store was opened from, as Gems_Double does here, so a
    // source lost between opening and tapping would be caught.
    const std::vector<std::string> clicks = events({"ClickProduct"});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NE(clicks[0].find("Gems_Double"), std::string::npos) << clicks[0];
    storetest::deliverPurchase(idOf(gems), "GPA.7100-0001");
    // PayCoins is asked for as well, so a gem purchase that was also logged as a coin purchase
    // would raise the count to three.
    const std::vector<std::string> paid = events({"PayGems", "Gems_Buy", "PayCoins"});
    ASSERT_EQ(paid.size(), 2u);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the event is PayGems and that it comes before Gems_Buy.
    EXPECT_EQ(paid[0].rfind("PayGems", 0), 0u) << paid[0];
    EXPECT_NE(paid[1].find("CurrentGemsCount"), std::string::npos) << paid[1];
    EXPECT_NE(paid[1].find("0-10"), std::string::npos) << "7 gems before the purchase: " << paid[1];
}

TEST_F(StoreAlertJvmTest, ShotOfTheCoinsTab) {
    ASSERT_NE(open(kStoreAlertTabTypeCoins, kShowStoreSourceLobby), nullptr);
    EXPECT_TRUE(storetest::StoreScreen::shot("store_coins.png"));
}

// Measures the tabs one after another in the same store. offScreen() skips hidden content, so each
// tab and booster type has to be made current before it is measured.
TEST_F(StoreAlertJvmTest, EveryTabAndPackGridFitsTheWindow) {
    StoreAlert* store = open(kStoreAlertTabTypeCoins, kShowStoreSourceLobby);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(storetest::offScreen(store), "") << "coins";
    // Switched by a direct call with no frame stepped, so the cells must already be in their final
    // places when the switch returns.
    store->switchTab(kStoreAlertTabTypeGems);
    EXPECT_EQ(storetest::offScreen(store), "") << "gems";
    store->switchTab(kStoreAlertTabTypeBoosters);
    // Steps through the types as plain integers, so it relies on their constants running without
    // gaps from X2 to X10.
    for (int type = kBoostersTypeX2; type <= kBoostersTypeX10; ++type) {
        store->switchBoostersTab(type);
        EXPECT_EQ(storetest::offScreen(store), "") << "boosters " << type;
    }
    // Lets the last switch settle before the picture, which therefore shows the X10 packs.
    InputDriver::stepSeconds(0.3f);
    EXPECT_TRUE(storetest::StoreScreen::shot("store_boosters.png"));
}

} // namespace
