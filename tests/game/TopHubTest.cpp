// The top bar and the coin, gem and level widgets: the buttons each status enables, the
// balances that follow their notifications, the level bar and the comet's arrival point.
#include "HubsFixture.h"

#include "game/CoinsNode.h"
#include "game/GameBottomHubLayer.h"
#include "game/GameTopHubLayer.h"
#include "game/GemsNode.h"
#include "game/LevelNode.h"
#include "model/AppSetting.h"
#include "model/GameUserDefine.h"
#include "ui/AnimateLabel.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/ProgressTimer.h"
#include "engine/runtime/Sprite.h"

#include <cmath>
#include <functional>

using hubstest::HubsTest;
using hubstest::Recorder;
using testsupport::InputDriver;

namespace {

// Gives the tests a top bar that sits on the fixture's scene and has run one frame. The fixture
// supplies the scene, the user model and the stepping.
class TopHubTest : public HubsTest {
protected:
    // The new bar shows the model as it stands, so a test sets level, experience or editor mode
    // before calling this. The scene holds the bar, and the returned pointer is good while it
    // stays there. ASSERT_NE cannot be used here, because it returns without a value and so needs
    // a void function.
    GameTopHubLayer* addHub() {
        GameTopHubLayer* hub = GameTopHubLayer::create();
        EXPECT_NE(hub, nullptr);
        m_scene->addChild(hub);
        step();
        return hub;
    }
};

} // namespace

// Walks one bar through a sequence of statuses, because the result of status 4 depends on what
// came before: after 3 the buttons stay disabled, after 1 they stay enabled.
TEST_F(TopHubTest, IdleEnablesTheButtonsAndASpinDisablesThem) {
    GameTopHubLayer* hub = addHub();
    engine::Ref<Recorder> recorder = engine::Ref<Recorder>::adopt(new Recorder());
    const std::vector<engine::MenuItem*> items = {hub->getBackMenuItem(), hub->getStoreMenuItem(),
                                                  hub->getBoostMenuItem(), hub->getSettingsMenuItem()};
    // Redirects the four buttons to the recorder, so a tap is counted instead of running the bar's
    // own action.
    for (engine::MenuItem* item : items) {
        item->setTarget(recorder.get(), engine::menuSelector(&Recorder::tapped));
    }
    struct Case {
        int status;
        bool enabled;
    };
    // 4 and 2 keep what 3 set.
    const Case cases[] = {{1, true}, {3, false}, {4, false}, {2, false}, {1, true}, {4, true}};
    for (const Case& c : cases) {
        hub->updateWithStatus(c.status, false);
        for (engine::MenuItem* item : items) {
            // Cleared for each button, so the count below is 1 or 0 for this tap alone.
            recorder->m_taps.clear();
            EXPECT_EQ(item->isEnabled(), c.enabled) << c.status;
            // The tap must be delivered even to a disabled button. Whether the button acted on it
            // shows only in the recorder.
            ASSERT_TRUE(InputDriver::tapNode(item));
            EXPECT_EQ(recorder->m_taps.size(), c.enabled ? 1u : 0u) << c.status;
        }
    }
    // No editor-mode buttons unless that mode is on.
    EXPECT_EQ(hub->getMenuItemVE(), nullptr);
    EXPECT_EQ(hub->getMenuItemTestCfg(), nullptr);
}

// The stake is taken from the model first and status 3 follows. The label must then stand at
// 999,000 without running down from 1,000,000, and no frame is stepped in between.
TEST_F(TopHubTest, ASpinShowsTheBalanceAfterTheStakeAtOnce) {
    GameTopHubLayer* hub = addHub();
    AnimateLabel* label = hub->getStoreMenuItem()->getMoneyLabel();
    EXPECT_EQ(label->getCurrent(), 1000000.0);
    m_user->setCoinsCount(999000);
    hub->updateWithStatus(3, false);
    EXPECT_FALSE(label->isCounting());
    EXPECT_EQ(label->getCurrent(), 999000.0);
}

// Follows one level bar from 50 of 200 experience (25%) to 150 of 200 (75%), and checks that the
// comet's target is the tip of the filled part.
TEST_F(TopHubTest, TheCometArrivesWhereTheLevelBarEnds) {
    m_user->setLevel(12);
    m_user->setNextLevelMaxExp(200);
    m_user->setCurrentLevelExp(50);
    GameTopHubLayer* hub = addHub();
    LevelNode* level = hub->getLevelNode();
    EXPECT_STREQ(level->getLevelLabel()->getString(), "12");
    EXPECT_STREQ(level->getPercentLabel()->getString(), "25%");
    const engine::ProgressTimer* bar = level->getLevelProgress();
    // Longer than the 0.5 s the bar needs to fill, so it rests at 25 before the end point is read.
    stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 25.0f);
    // The target is the level node's x plus the filled share of the bar's width: a bar 200 wide at
    // 25% puts it 50 to the right. Its y is the node's own.
    const engine::Point end = hub->getExpParticleEndPoint();
    EXPECT_FLOAT_EQ(end.x, level->getPositionX() + bar->getContentSize().width * 0.25f);
    EXPECT_FLOAT_EQ(end.y, level->getPositionY());

    // The percentage changes at once, the bar takes 0.5 s to reach it.
    m_user->setCurrentLevelExp(150);
    // The model is already at level 13, but updating the progress leaves the level label at 12.
    // Only updateLevelLabel below brings the new number in.
    m_user->setLevel(13);
    hub->updateLevelProgerss();
    EXPECT_STREQ(level->getPercentLabel()->getString(), "75%");
    EXPECT_STREQ(level->getLevelLabel()->getString(), "12");
    // Half of the run from 25 to 75, so about 50 if it moves evenly. The limits 30 and 70 only
    // prove that it is on its way.
    stepSeconds(0.25f);
    EXPECT_GT(bar->getPercentage(), 30.0f);
    EXPECT_LT(bar->getPercentage(), 70.0f);
    // Brings the total to 0.55 s, just past the end of the run.
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 75.0f);
    hub->updateLevelLabel();
    EXPECT_STREQ(level->getLevelLabel()->getString(), "13");
}

// Both balance widgets: they count up to a credit, jump down to a spend, and stop listening
// once off the scene.
TEST_F(TopHubTest, TheBalancesFollowTheirNotifications) {
    // The two widgets are different classes with differently named label getters, so each row
    // carries functions that make the widget, find its label and read its balance. The rest of the
    // test is then the same for both.
    struct Case {
        const char* name;
        std::function<engine::MenuItemSprite*()> make;
        std::function<AnimateLabel*(engine::MenuItemSprite*)> label;
        int productType;
        std::function<long long()> balance;
        const char* creditedText;
    };
    // A lambda cannot capture a member by name, so the pointer is copied into a local that the
    // balance functions hold by value.
    GameUser* user = m_user;
    const Case cases[] = {
        {"coins", [] { return CoinsNode::create(); },
         [](engine::MenuItemSprite* item) { return static_cast<CoinsNode*>(item)->getMoneyLabel(); },
         kIAPProductTypeCoins, [user] { return user->getCoinsCount(); }, "1,005,000"},
        {"gems", [] { return GemsNode::create(); },
         [](engine::MenuItemSprite* item) { return static_cast<GemsNode*>(item)->getGemsLabel(); },
         kIAPProductTypeGems, [user] { return static_cast<long long>(user->getGemsCount()); }, "5,040"},
    };
    // Set before the gem widget is made, so its label starts at 40 and the credit of 5000 ends at
    // the "5,040" in the table.
    m_user->setGemsCount(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MenuItemSprite* widget = c.make();
        ASSERT_NE(widget, nullptr);
        engine::Menu* menu = engine::Menu::createWithItem(widget);
        m_scene->addChild(menu);
        step();
        AnimateLabel* label = c.label(widget);
        const double start = static_cast<double>(c.balance());
        EXPECT_EQ(label->getCurrent(), start);

        // The credit reaches the label without any call to the widget. The count is still running
        // after 0.5 s and must be over after 2 s in total.
        m_user->chargeProduct(5000, c.productType);
        const double credited = static_cast<double>(c.balance());
        ASSERT_EQ(credited, start + 5000);
        stepSeconds(0.5f);
        EXPECT_TRUE(label->isCounting());
        EXPECT_GT(label->getCurrent(), start);
        EXPECT_LT(label->getCurrent(), credited);
        stepSeconds(1.5f);
        EXPECT_EQ(label->getCurrent(), credited);
        EXPECT_STREQ(label->getString(), c.creditedText);

        // A cost that goes through returns 1. The label is read straight afterwards with no frame
        // stepped, so the lower figure has to be in place by the time the call returns.
        ASSERT_EQ(m_user->costProduct(3000, c.productType), 1);
        EXPECT_FALSE(label->isCounting());
        EXPECT_EQ(label->getCurrent(), credited - 3000);

        // Taken before the removal: the scene's hold on the menu ends there, and the label below
        // is still read through it.
        engine::Ref<engine::Menu> keep(menu);
        menu->removeFromParent();
        // The balance rises by 100 while the widget is off the scene. The coin label stays at
        // 1,002,000 although the user then has 1,002,100.
        m_user->chargeProduct(100, c.productType);
        EXPECT_EQ(label->getCurrent(), credited - 3000);
    }
}

// Twelve digits are more than a 32-bit integer or a float can hold exactly, so a narrower type on
// the way to the label would alter the text.
TEST_F(TopHubTest, ALargeBalanceIsAWholeNumberWithinThePlate) {
    m_user->setCoinsCount(123456789012LL);
    CoinsNode* coins = CoinsNode::create();
    ASSERT_NE(coins, nullptr);
    m_scene->addChild(engine::Menu::createWithItem(coins));
    step();
    AnimateLabel* label = coins->getMoneyLabel();
    EXPECT_STREQ(label->getString(), "123,456,789,012");
    // The drawn width is the text's own width times its scale. The 0.01 allows for rounding, and
    // the scale below 1 proves that the text really had to be shrunk to fit.
    EXPECT_LE(label->getContentSize().width * label->getScale(), label->getPerfectWidth() + 0.01f);
    EXPECT_LT(label->getScale(), 1.0f);
}

TEST_F(TopHubTest, TheWholePlateIsTheButton) {
    CoinsNode* coins = CoinsNode::create();
    ASSERT_NE(coins, nullptr);
    engine::Ref<Recorder> recorder = engine::Ref<Recorder>::adopt(new Recorder());
    coins->setTarget(recorder.get(), engine::menuSelector(&Recorder::tapped));
    coins->setAnchorPoint(engine::Point(0, 0.5f));
    coins->setPosition(100, 240);
    m_scene->addChild(engine::Menu::createWithItem(coins));
    step();
    // The width check keeps the two taps apart. Each lands 8 units inside one end of the plate,
    // converted from the widget's own coordinates to the world's.
    const engine::Size size = coins->getContentSize();
    EXPECT_GT(size.width, 100.0f);
    // The icon end and the badge end both tap it.
    InputDriver::tapAt(coins->convertToWorldSpace(engine::Point(8, size.height / 2)));
    InputDriver::tapAt(coins->convertToWorldSpace(engine::Point(size.width - 8, size.height / 2)));
    EXPECT_EQ(recorder->m_taps.size(), 2u);
}

// Machine 1001 dresses both bars; the other machines do not.
TEST_F(TopHubTest, OnlyMachine1001DecoratesTheBars) {
    // Loaded before the undecorated bars are checked too, so an empty list there comes from the
    // machine chosen and not from absent frames.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("Slots/Slots_1001/ExtraImage.plist");
    // Collects the frame names of a bar's direct sprite children that begin with "ExtraImage/".
    // Searching backwards from position 0 can only match at the very start of the name.
    auto decorations = [](engine::Node* hub) {
        std::vector<std::string> names;
        for (const auto& child : hub->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
                if (sprite->getSpriteFrameName().rfind("ExtraImage/", 0) == 0) {
                    names.push_back(sprite->getSpriteFrameName());
                }
            }
        }
        return names;
    };
    EXPECT_TRUE(decorations(GameTopHubLayer::create()).empty());
    EXPECT_TRUE(decorations(GameBottomHubLayer::create()).empty());
    m_user->unlockSlots(kSlotsType1001);
    m_user->setCurrentSlotsType(kSlotsType1001, true);
    // New bars are made after the machine has changed, because the decoration is looked for on
    // bars created while 1001 is current.
    GameTopHubLayer* top = GameTopHubLayer::create();
    EXPECT_EQ(decorations(top), std::vector<std::string>{"ExtraImage/decorate_2.png"});
    EXPECT_EQ(decorations(GameBottomHubLayer::create()),
              std::vector<std::string>{"ExtraImage/decorate_3.png"});
    // Hung from the top bar's middle, over the other children.
    int raised = 0;
    // The positions are checked only for children at z order 1, so the count afterwards is needed:
    // without it the loop would also pass if no such child existed.
    for (const auto& child : top->getChildren()) {
        if (child->getZOrder() == 1) {
            ++raised;
            EXPECT_FLOAT_EQ(child->getPositionX(), 400.0f);
            EXPECT_FLOAT_EQ(child->getPositionY(), 705 / 1.6f);
        }
    }
    EXPECT_EQ(raised, 1);
}

// The developer's editor mode adds the values and the test buttons to the bar.
TEST_F(TopHubTest, EditorModeAddsTwoButtons) {
    AppSetting* setting = DataSource::sharedDataSource()->getAppSetting();
    ASSERT_NE(setting, nullptr);
    // The mode is on only while the bar is made. It is switched off before the first assertion
    // that could leave the test, so the shared setting does not stay on for later tests.
    setting->setIsEditerModeOn(true);
    GameTopHubLayer* hub = addHub();
    setting->setIsEditerModeOn(false);
    ASSERT_NE(hub->getMenuItemVE(), nullptr);
    ASSERT_NE(hub->getMenuItemTestCfg(), nullptr);
    // The division gives 762.5 here, and 31.25 and 391.25 for the other button.
    EXPECT_FLOAT_EQ(hub->getMenuItemVE()->getPositionX(), 1220 / 1.6f);
    EXPECT_FLOAT_EQ(hub->getMenuItemTestCfg()->getPositionX(), 50 / 1.6f);
    EXPECT_FLOAT_EQ(hub->getMenuItemTestCfg()->getPositionY(), 626 / 1.6f);
    engine::Ref<Recorder> recorder = engine::Ref<Recorder>::adopt(new Recorder());
    hub->getMenuItemVE()->setTarget(recorder.get(), engine::menuSelector(&Recorder::tapped));
    ASSERT_TRUE(InputDriver::tapNode(hub->getMenuItemVE()));
    EXPECT_EQ(recorder->m_taps.size(), 1u);
}
