// The level-up alert on the generated art: what it shows for a level, the bonus paid exactly
// once whichever way it goes (OK, Later, Play, the back key during the pop), the page turn to
// the unlocked machine, and Play settling the spin before the scene is replaced.
#include "MachinePopupFixture.h"

#include "game/GameLayer.h"
#include "game/LevelUpAlert.h"

#include "model/Bet.h"
#include "model/BetFactory.h"
#include "ui/AlertBaseDelegate.h"
#include "ui/AnimateLabel.h"
#include "ui/QXLabelSpriteFrame.h"

#include "kit/MathUtil.h"
#include "kit/RandomUtil.h"
#include "slots/SpinResult.h"

#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItem.h"
#include "engine/runtime/ParticleSystem.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

using machinepopup::MachinePopupTest;
using testsupport::InputDriver;

namespace {

// Tells only that a save file exists, not what is in it. A test calls forgetSave first, so that a
// true here means the file was written after that point.
bool saved() {
    struct stat info {};
    return ::stat(DataSource::userDataPath().c_str(), &info) == 0;
}

// The board the alert opens on, hearing its dismissal as the machine scene does.
class Board : public LayerBoard, public AlertBaseDelegate {
public:
    // The board is autoreleased, so a test that needs it beyond the current frame has to hold it
    // in a Ref, as m_pBoard does.
    static Board* create() {
        auto* board = new Board();
        board->init();
        board->createView();
        return engine::autoreleased(board);
    }
    void alertDidDismiss(AlertBase* alert) override {
        (void)alert;
        // Counted rather than flagged, so that a second dismissal of the same alert would show.
        ++dismissals;
    }
    int dismissals = 0;
};

// Stands for the machine scene: on Play it credits the spin the level came with and saves,
// and notes what it found at that moment.
class Leaving : public LevelUpAlertDelegate {
public:
    // The bonus flag and the running scene are read before the spin is credited, so they show the
    // state in which Play made the call. The win is copied last, because updateSpinResult is what
    // brings the user's win count up to date.
    void levelUpAlertWillLeave(LevelUpAlert* alert) override {
        ++calls;
        GameUser* user = DataSource::sharedDataSource()->getGameUser();
        bonusPaidFirst = alert->isBonusPaid();
        sceneStill = engine::Director::shared().getRunningScene() == scene;
        user->updateSpinResult(true);
        credited = user->getWinCount();
    }
    // Set by the fixture to the scene the alert is opened in; only compared with the running
    // scene.
    engine::Scene* scene = nullptr;
    // The spin's credit; the machine entered next starts with a win of 0.
    long long credited = 0;
    int calls = 0;
    bool bonusPaidFirst = false;
    bool sceneStill = false;
};

// Opens the alert on a board over a plain backdrop and measures what it pays as a change in the
// coin balance. The usual order is levelUpTo, then open, then time steps and taps, with paid()
// compared to bonus().
class LevelUpAlertTest : public MachinePopupTest {
protected:
    void SetUp() override {
        MachinePopupTest::SetUp();
        m_pBoard = Board::create();
        // The backdrop goes in at order -1 so that it is drawn behind the board.
        m_pScene->addChild(engine::LayerColor::create(engine::Color4B(40, 90, 140, 255)), -1);
        m_pScene->addChild(m_pBoard);
        m_leaving.scene = m_pScene;
    }
    // Raises the player from the level below to `level` the way a spin does.
    void levelUpTo(int level) {
        // Experience starts at zero and exactly the amount needed for the next level is added, so
        // the rise happens inside addExp. For level 7 the player is put on level 6 and given the
        // whole of level 6's experience.
        m_pUser->setLevel(level - 1);
        m_pUser->setCurrentLevelExp(0);
        m_pUser->setNextLevelMaxExp(GameConfig::sharedGameConfig()->getLevelExp(level - 1));
        m_pUser->addExp(m_pUser->getNextLevelMaxExp());
        ASSERT_EQ(m_pUser->getLevel(), level);
        // The flag raised by the rise is cleared here, since the tests open the alert themselves.
        m_pUser->setLevelUp(false);
    }
    // Opened on the board as the machine scene opens it.
    LevelUpAlert* open() {
        LevelUpAlert* alert = LevelUpAlert::create();
        EXPECT_NE(alert, nullptr);
        if (!alert) {
            return nullptr;
        }
        // The delegates are in place before the alert is shown, so no event from the pop onwards
        // can miss them.
        alert->setLastKeypadDelegate(m_pBoard);
        alert->setAlertDelegate(m_pBoard);
        alert->setLevelUpDelegate(&m_leaving);
        alert->showInNode(m_pBoard, true);
        // Taken once the alert is up and before any time passes, so paid() counts only what
        // arrives from here on.
        m_pCoinsAtOpen = m_pUser->getCoinsCount();
        return alert;
    }
    static bool tapButton(engine::Menu* menu, int tag) {
        // A missing menu or button gives false rather than a crash, so callers wrap the call in
        // ASSERT_TRUE wherever the tap must land.
        engine::Node* item = menu ? menu->getChildByTag(tag) : nullptr;
        return item && InputDriver::tapNode(item);
    }
    // Follows the player's current level, so a test that needs the figure later copies it while
    // the level is known.
    long long bonus() const { return GameConfig::sharedGameConfig()->getLevelBonus(m_pUser->getLevel()); }
    long long paid() const { return m_pUser->getCoinsCount() - m_pCoinsAtOpen; }

    // Kept: Play replaces the scene that holds it.
    engine::Ref<Board> m_pBoard;
    Leaving m_leaving;
    long long m_pCoinsAtOpen = 0;
};

} // namespace

TEST_F(LevelUpAlertTest, LevelSevenShowsAndPaysItsBonusOnceAtTheEndOfThePop) {
    // Level 4 is the one that unlocks a machine. Passing through it first leaves nothing to unlock
    // at level 7, so the alert has no second page.
    levelUpTo(4);
    levelUpTo(7);
    ASSERT_EQ(m_pUser->getUnlockSlotsType(), 0);
    engine::Ref<LevelUpAlert> alert = open();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(bonus(), 70000);
    auto* level =
        dynamic_cast<QXLabelSpriteFrame*>(alert->getLevelPage()->getChildByTag(LevelUpAlert::kLevelLabelTag));
    ASSERT_NE(level, nullptr);
    EXPECT_STREQ(level->getString(), "7");
    ASSERT_NE(alert->getRewardLabel(), nullptr);
    EXPECT_EQ(alert->getRewardLabel()->getCurrent(), 70000);
    EXPECT_EQ(alert->getUnlockPage(), nullptr);
    EXPECT_EQ(alert->getLevelPage()->getChildByTag(LevelUpAlert::kBetPlateTag), nullptr)
        << "level 7 opens no bet";
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"level_up.wav"}));

    // Not before the pop has ended.
    stepSeconds(0.3f);
    EXPECT_EQ(paid(), 0);
    // With the save removed just before the payout, the file found below must have been written
    // along with the bonus. The two steps add up to 0.45 s, so the payment falls between 0.3 s and
    // 0.45 s after opening.
    forgetSave();
    stepSeconds(0.15f);
    EXPECT_EQ(paid(), 70000);
    EXPECT_TRUE(saved());

    // Fireworks within 1.5 s, each gone after 5 s; fifteen coins fly to the balance.
    stepSeconds(1.5f);
    int fireworks = 0;
    int coins = 0;
    // Fireworks and coins are both children of the background node and are told apart by tag
    // alone. All the fireworks must be there at this moment, while some coins may already have
    // landed, so only their presence is checked.
    for (const engine::Ref<engine::Node>& child : alert->getBackgroundNode()->getChildren()) {
        if (child->getTag() == LevelUpAlert::kFireworkTag) {
            ++fireworks;
            EXPECT_NE(dynamic_cast<engine::ParticleSystem*>(child.get()), nullptr);
            EXPECT_EQ(child->getZOrder(), -11);
        }
        coins += child->getTag() == LevelUpAlert::kCoinTag ? 1 : 0;
    }
    EXPECT_EQ(fireworks, 20);
    EXPECT_GT(coins, 0) << "coins on their way to the balance";
    std::vector<std::string> sounds = soundsPlayed();
    // One sound serves the whole flight, however many coins take part.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "coins_fly.wav"), 1);
    stepSeconds(5);
    EXPECT_EQ(alert->getBackgroundNode()->getChildByTag(LevelUpAlert::kFireworkTag), nullptr);
    EXPECT_EQ(alert->getBackgroundNode()->getChildByTag(LevelUpAlert::kCoinTag), nullptr);

    ASSERT_TRUE(tapButton(alert->getLevelMenu(), LevelUpAlert::kOkButtonTag));
    stepSeconds(1);
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_EQ(m_pBoard->dismissals, 1);
    // The balance is checked again after closing, since OK must not pay a second time.
    EXPECT_EQ(paid(), 70000);
}

TEST_F(LevelUpAlertTest, ANewBetShowsItsBetPerLine) {
    BetFactory* bets = BetFactory::sharedBetFactory();
    // Each level is judged against the one below it: a plate is expected only where the highest
    // bet index grows. The alert is built but never shown, because its pages are already filled on
    // creation.
    for (int level = 2; level <= 9; ++level) {
        SCOPED_TRACE(level);
        m_pUser->setLevel(level);
        engine::Ref<LevelUpAlert> alert = LevelUpAlert::create();
        ASSERT_NE(alert, nullptr);
        engine::Node* plate = alert->getLevelPage()->getChildByTag(LevelUpAlert::kBetPlateTag);
        const int index = bets->getMaxBetIndex(level);
        if (bets->getMaxBetIndex(level - 1) >= index) {
            // No new bet at this level, so there must be no plate and there is no label to look
            // for.
            EXPECT_EQ(plate, nullptr);
            continue;
        }
        ASSERT_NE(plate, nullptr);
        QXLabelSpriteFrame* label = nullptr;
        // The label sits two levels below the plate, so the children of each child are searched
        // for its tag.
        for (const engine::Ref<engine::Node>& child : plate->getChildren()) {
            for (const engine::Ref<engine::Node>& cell : child->getChildren()) {
                if (cell->getTag() == LevelUpAlert::kBetLabelTag) {
                    label = dynamic_cast<QXLabelSpriteFrame*>(cell.get());
                }
            }
        }
        ASSERT_NE(label, nullptr);
        EXPECT_STREQ(label->getString(), MathUtil::getShortNumberStringWithOutDelimiter(
                                             bets->getBetWithIndex(index)->getBetValue(), 4, 7));
    }
}

// Each way out pays the level bonus exactly once; the alert reports its dismissal once.
TEST_F(LevelUpAlertTest, EveryWayOutPaysTheBonusOnce) {
    // Each case is one way of closing the alert without Play. Level 7 gives a single page, while
    // level 4 adds the unlock page that Later needs.
    enum Way { kOk, kBackDuringPop, kBackAfterPop, kLater };
    struct Case {
        const char* what;
        int level;
        Way way;
    };
    const std::vector<Case> cases = {
        {"OK", 7, kOk},
        {"back key during the pop", 7, kBackDuringPop},
        {"back key after the pop", 7, kBackAfterPop},
        {"OK, then Later", 4, kLater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forgetSave();
        // Every case starts from a new game, so nothing unlocked or paid in one case reaches the
        // next. The reset also drops the resolution fit, which is why it is set again, and the
        // user is fetched afresh rather than kept from before.
        GameStart::resetGame();
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
        m_pUser = DataSource::sharedDataSource()->getGameUser();
        m_pUser->setCoinsCount(1000);
        // Uses up the unlock of level 4, so that the alert for level 7 has only the level page.
        if (c.level == 7) {
            levelUpTo(4);
        }
        levelUpTo(c.level);
        // The same board serves all the cases, so its count has to start again from zero.
        m_pBoard->dismissals = 0;
        engine::Ref<LevelUpAlert> alert = open();
        ASSERT_NE(alert, nullptr);
        const long long expected = bonus();
        switch (c.way) {
        case kBackDuringPop:
            // 0.2 s is still inside the pop, before the normal payout. The back key must then pay
            // at once instead of leaving the bonus to an animation that will not finish.
            stepSeconds(0.2f);
            EXPECT_EQ(paid(), 0);
            InputDriver::pressBack();
            EXPECT_EQ(paid(), expected) << "paid as it goes";
            break;
        case kOk:
            // 0.5 s is past the end of the pop, so the bonus has been paid before the tap.
            stepSeconds(0.5f);
            ASSERT_TRUE(tapButton(alert->getLevelMenu(), LevelUpAlert::kOkButtonTag));
            break;
        case kBackAfterPop:
            stepSeconds(0.5f);
            InputDriver::pressBack();
            break;
        case kLater:
            stepSeconds(0.5f);
            ASSERT_NE(alert->getUnlockPage(), nullptr);
            ASSERT_TRUE(tapButton(alert->getLevelMenu(), LevelUpAlert::kOkButtonTag));
            // Time for the page turn to finish, so that the Later button is in place to be tapped.
            stepSeconds(0.7f);
            EXPECT_NE(alert->getParent(), nullptr) << "OK only turns the page";
            EXPECT_FALSE(alert->getLevelPage()->isVisible());
            EXPECT_TRUE(alert->getUnlockPage()->isVisible());
            ASSERT_TRUE(tapButton(alert->getUnlockMenu(), LevelUpAlert::kLaterButtonTag));
            break;
        }
        stepSeconds(2);
        EXPECT_EQ(alert->getParent(), nullptr);
        EXPECT_EQ(m_pBoard->dismissals, 1);
        EXPECT_EQ(paid(), expected);
        // The level-up delegate is for Play alone; none of these ways out may call it.
        EXPECT_EQ(m_leaving.calls, 0);
    }
}

// Play leaves for the unlocked machine only once the bonus is paid and the scene has settled
// the spin that raised the level; the alert is never dismissed.
TEST_F(LevelUpAlertTest, PlaySettlesTheSpinBeforeTheSceneIsReplaced) {
    m_pUser->setCurrentSlotsType(kSlotsType1, true);
    m_pUser->setCoinsCount(1000000);
    // A fixed seed makes the run of spins repeatable. The loop stops at the first spin with a win,
    // and the limit of 1000 keeps it from running on if none comes.
    RandomUtil::setRandomSeed(5);
    long long win = 0;
    for (int i = 0; i < 1000 && win == 0; ++i) {
        ASSERT_EQ(m_pUser->spin(), 1);
        win = m_pUser->getSpinResult()->getWinCount();
    }
    ASSERT_GT(win, 0);
    // The level is raised after the winning spin, and its win is still uncredited when the alert
    // opens. The balance noted by open() therefore leaves that win out, and it must show up in
    // paid() once Play is tapped.
    levelUpTo(4);
    ASSERT_EQ(m_pUser->getUnlockSlotsType(), kSlotsType2);
    engine::Ref<LevelUpAlert> alert = open();
    ASSERT_NE(alert, nullptr);
    const long long bonusCoins = bonus();
    stepSeconds(0.5f);
    ASSERT_TRUE(tapButton(alert->getLevelMenu(), LevelUpAlert::kOkButtonTag));
    stepSeconds(0.7f);
    // Removes the save that came with the bonus, so the one found after the tap belongs to Play.
    forgetSave();
    ASSERT_TRUE(tapButton(alert->getUnlockMenu(), LevelUpAlert::kPlayButtonTag));
    EXPECT_EQ(m_leaving.calls, 1);
    EXPECT_TRUE(m_leaving.bonusPaidFirst);
    EXPECT_TRUE(m_leaving.sceneStill) << "settled while the machine is still the running scene";
    EXPECT_TRUE(saved());
    // Exactly two amounts may have arrived since opening: the level bonus and the win of the
    // pending spin.
    EXPECT_EQ(paid(), bonusCoins + m_leaving.credited);
    EXPECT_GT(m_leaving.credited, 0);

    // A second tap, or the back key, changes nothing more.
    tapButton(alert->getUnlockMenu(), LevelUpAlert::kPlayButtonTag);
    InputDriver::pressBack();
    // Long enough for the scene change to complete before the running scene is looked at.
    stepSeconds(1.5f);
    EXPECT_EQ(m_leaving.calls, 1);
    EXPECT_EQ(paid(), bonusCoins + m_leaving.credited);
    EXPECT_EQ(m_pBoard->dismissals, 0);
    engine::Scene* running = director().getRunningScene();
    EXPECT_NE(running, m_pScene);
    bool machine = false;
    // The game layer is looked for among the new scene's direct children, and the machine type it
    // reports must be the one unlocked by level 4.
    for (const engine::Ref<engine::Node>& child : running->getChildren()) {
        if (auto* game = dynamic_cast<GameLayer*>(child.get())) {
            machine = game->getSlotsType() == kSlotsType2;
        }
    }
    EXPECT_TRUE(machine) << "the unlocked machine's scene";
}

TEST_F(LevelUpAlertTest, Shot) {
    levelUpTo(4);
    engine::Ref<LevelUpAlert> alert = open();
    ASSERT_NE(alert, nullptr);
    // Past the end of the pop, so the picture shows the level page at rest.
    stepSeconds(0.9f);
    shot("level_up.png");
    ASSERT_TRUE(tapButton(alert->getLevelMenu(), LevelUpAlert::kOkButtonTag));
    // Past the page turn, so the second picture shows the unlock page.
    stepSeconds(0.8f);
    shot("level_up_unlock.png");
}
