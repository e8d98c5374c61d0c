// The pay table on the generated art: the machine's pays, its special symbols, every line as
// a grid laid out by the line count, the rules, and the title and dots following the page
// swiped to; no machine, no pay table.
#include "MachinePopupFixture.h"

#include "game/PayLineColor.h"
#include "game/PayLineNode.h"
#include "game/PayTableAlert.h"

#include "slots/PayLine.h"
#include "slots/Reward.h"
#include "slots/Slots.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <string>
#include <vector>

using machinepopup::MachinePopupTest;
using testsupport::InputDriver;

namespace {

// Opens the pay table over a scene for a chosen machine and reads its pages back as nodes,
// comparing them with the machine's own lines and rewards. The table is built from the player's
// current machine, so that has to be set before the alert is created. Pages are found by
// zero-based index, and the cells and line grids on them by tags that equal the symbol or line
// number. Input and scrolling need about a second of steps to settle before the page, title or
// dots are read.
class PayTableAlertTest : public MachinePopupTest {
protected:
    // The pay table of the machine, shown and settled.
    PayTableAlert* open(int machine) {
        m_pUser->unlockSlots(machine);
        m_pUser->setCurrentSlotsType(machine, true);
        LayerBoard::loadTextureForKey("Slots/Slots_" + std::to_string(machine) + "/Symbol");
        PayTableAlert* alert = PayTableAlert::create();
        // A function that returns a value can't use the fatal assertion, so the failure is
        // recorded here and callers check for null themselves.
        EXPECT_NE(alert, nullptr);
        if (alert) {
            alert->showInNode(m_pScene, true);
            stepSeconds(1);
        }
        return alert;
    }
    static engine::Node* page(PayTableAlert* alert, int index) {
        // The index follows the container's child order from 0, so page 3 is index 2. Past the
        // last page the answer is null.
        const auto& pages = alert->getPageLayer()->getPageContainer()->getChildren();
        return index < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(index)].get()
                                                      : nullptr;
    }
    static bool shows(engine::Sprite* sprite, const std::string& frame) {
        return sprite &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(frame));
    }
    // The lit dot and the title's page, 1 to 4; 0 when they disagree or none is lit.
    static int shownPage(PayTableAlert* alert) {
        // A second lit dot gives 0 at once. With no dot lit, lit stays 0 and both outcomes of the
        // title check return 0. With the third dot lit, the title must show title_3.png for the
        // result to be 3.
        int lit = 0;
        for (int i = 0; i < PayTableAlert::kPageCount; ++i) {
            if (shows(alert->getPageDot(i), "PayTableAlert/point_1.png")) {
                if (lit) {
                    return 0;
                }
                lit = i + 1;
            }
        }
        return shows(alert->getTitle(), "PayTableAlert/title_" + std::to_string(lit) + ".png") ? lit : 0;
    }
    static int labelsIn(engine::Node* node) {
        // Counts direct children only; a label nested deeper isn't included.
        int count = 0;
        for (const engine::Ref<engine::Node>& child : node->getChildren()) {
            count += dynamic_cast<QXLabelSpriteFrame*>(child.get()) ? 1 : 0;
        }
        return count;
    }
};

} // namespace

TEST_F(PayTableAlertTest, SwipesTurnThePagesAndTheTitleAndDotsFollow) {
    // The Ref keeps the alert alive after it has left the scene, which the parent check at the end
    // depends on.
    engine::Ref<PayTableAlert> alert = open(kSlotsType1);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(shownPage(alert), 1);
    const engine::Point centre = InputDriver::centreOf(alert->getPageLayer());
    const engine::Point left = centre - engine::Point(150, 0);
    const engine::Point right = centre + engine::Point(150, 0);
    // The fourth swipe has no page to turn to, so 4 is expected twice. getPage counts from 0 and
    // gives 3 there.
    for (int expected : {2, 3, 4, 4}) {
        InputDriver::drag(right, left);
        stepSeconds(1);
        EXPECT_EQ(alert->getPageLayer()->getPage(), expected - 1);
        EXPECT_EQ(shownPage(alert), expected);
    }
    InputDriver::drag(left, right);
    stepSeconds(1);
    EXPECT_EQ(shownPage(alert), 3);

    // The close button slides it out to the top.
    ASSERT_TRUE(InputDriver::tapNode(alert->getBoardMenu()->getChildByTag(PayTableAlert::kCloseButtonTag)));
    stepSeconds(1);
    EXPECT_EQ(alert->getParent(), nullptr);
}

TEST_F(PayTableAlertTest, NoMachineNoPayTable) {
    forgetSave();
    GameStart::resetGame();
    qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
    // Confirms the starting state first, so that the null results below can be put down to the
    // missing machine.
    ASSERT_EQ(DataSource::sharedDataSource()->getGameUser()->getCurrentSlots(), nullptr);
    EXPECT_EQ(PayTableAlert::create(), nullptr);
    EXPECT_EQ(PayLineNode::createWithType(1), nullptr);
}

// Every line of the machine on page 3, laid out by the line count.
TEST_F(PayTableAlertTest, LineGridsAreLaidOutByTheLineCount) {
    struct Case {
        int machine;
        int lines;
        int columns;
        float scale;
        // Offsets of the first grid from the page centre and the steps to the next column and row,
        // before the division by 1.6. A positive dy moves down the page.
        float x0, dx, y0, dy;
    };
    const std::vector<Case> cases = {
        {kSlotsType1, 9, 3, 1.0f, -216, 216, 131, 131},
        {kSlotsType2, 15, 5, 0.9f, -340, 170, 131, 131},
        {kSlotsType3, 20, 5, 0.857f, -325, 162.5f, 175, 103.75f},
        {kSlotsType4, 25, 5, 0.7f, -325, 162.5f, 175, 77.5f},
        {kSlotsType5, 30, 5, 0.7f, -325, 162.5f, 220, 77.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        engine::Ref<PayTableAlert> alert = open(c.machine);
        ASSERT_NE(alert, nullptr);
        // The expected columns and positions hold for this line count alone, so a machine with
        // another count stops the test here.
        ASSERT_EQ(m_pUser->getMaxLineCount(), c.lines);
        engine::Node* lines = page(alert, 2);
        ASSERT_NE(lines, nullptr);
        const engine::Size size = lines->getContentSize();
        int grids = 0;
        for (int k = 1; k <= c.lines; ++k) {
            auto* grid = dynamic_cast<PayLineNode*>(lines->getChildByTag(k));
            ASSERT_NE(grid, nullptr) << "line " << k;
            ++grids;
            const int column = (k - 1) % c.columns;
            const int row = (k - 1) / c.columns;
            EXPECT_NEAR(grid->getPositionX(), size.width / 2 + (c.x0 + c.dx * column) / 1.6f, 0.01f);
            EXPECT_NEAR(grid->getPositionY(), size.height / 2 + (c.y0 - c.dy * row) / 1.6f, 0.01f);
            EXPECT_FLOAT_EQ(grid->getScale(), c.scale);
        }
        EXPECT_EQ(grids, c.lines);
        // The tag after the last line must be free, so a grid too many is noticed as well as one
        // too few.
        EXPECT_EQ(lines->getChildByTag(c.lines + 1), nullptr);
        // Takes this table down before the next machine's one is opened over the same scene.
        alert->dismiss(false);
    }
}

// A grid shows its line's rows in the line's colour, row 1 at the top.
TEST_F(PayTableAlertTest, AGridFillsItsLineCellsRowOneOnTop) {
    m_pUser->setCurrentSlotsType(kSlotsType5, true);
    Slots* slots = m_pUser->getCurrentSlots();
    for (int line : {1, 2, 3, 17, 30}) {
        SCOPED_TRACE(line);
        PayLine* path = slots->getPayLineWithType(line);
        ASSERT_NE(path, nullptr);
        engine::Ref<PayLineNode> grid = PayLineNode::createWithType(line);
        ASSERT_NE(grid, nullptr);
        const engine::Size size = grid->getContentSize();
        const engine::Color3B colour = PayLineColor::colorWithPayLineType(line);
        const int rows[5] = {path->getPayPosition_A(), path->getPayPosition_B(), path->getPayPosition_C(),
                             path->getPayPosition_D(), path->getPayPosition_E()};
        std::vector<engine::Point> filled;
        for (const engine::Ref<engine::Node>& child : grid->getChildren()) {
            auto* cell = dynamic_cast<engine::LayerColor*>(child.get());
            // The grid has other children too. Colour and a width above 3 pick out the cells that
            // belong to the line.
            if (cell && cell->getColor() == colour && cell->getContentSize().width > 3) {
                filled.push_back(cell->getPosition());
            }
        }
        ASSERT_EQ(filled.size(), 5u);
        // Matching by index also fixes the order in which the grid adds its filled cells: reel A
        // first, reel E last.
        for (int reel = 0; reel < 5; ++reel) {
            EXPECT_FLOAT_EQ(filled[static_cast<std::size_t>(reel)].x, size.width / 5 * reel);
            // Cells are placed by their lower edge and y grows upwards, so row 1 lies at two
            // thirds of the height, row 2 at one third and row 3 at 0.
            EXPECT_FLOAT_EQ(filled[static_cast<std::size_t>(reel)].y, size.height / 3 * (3 - rows[reel]));
        }
    }
    EXPECT_EQ(PayLineNode::createWithType(31), nullptr) << "a line the machine lacks";
}

// Page 1 shows a pay row where the machine pays (five always); page 2 the wild's pays and
// the scatter's free spins where they are above 0.
TEST_F(PayTableAlertTest, PayRowsFollowTheMachinesPays) {
    for (int machine : {kSlotsType1, kSlotsType4}) {
        SCOPED_TRACE(machine);
        engine::Ref<PayTableAlert> alert = open(machine);
        ASSERT_NE(alert, nullptr);
        Slots* slots = m_pUser->getCurrentSlots();
        // Works out from the machine's rewards how many pay rows a symbol should have, going from
        // five of a kind down to the lowest count given.
        const auto pays = [slots](int symbol, int lowest) {
            int rows = 0;
            for (int count = 5; count >= lowest; --count) {
                Reward* reward = slots->getReward(symbol, count);
                // For symbols 4 and up with lowest 2, the row for five counts even without a
                // reward. Other rows need a reward above 0: rewards for 5, 4 and 3 but none for 2
                // make three rows.
                rows += (reward && reward->getRewardCount() > 0) || (count == 5 && lowest == 2 && symbol > 3)
                            ? 1
                            : 0;
            }
            return rows;
        };
        for (int symbol = 4; symbol <= 12; ++symbol) {
            engine::Node* cell = page(alert, 0)->getChildByTag(symbol);
            ASSERT_NE(cell, nullptr) << symbol;
            // Each pay row is made of two labels, so three rows mean six.
            EXPECT_EQ(labelsIn(cell), 2 * pays(symbol, 2)) << symbol;
        }
        engine::Node* wild = page(alert, 1)->getChildByTag(3);
        engine::Node* scatter = page(alert, 1)->getChildByTag(2);
        engine::Node* bonus = page(alert, 1)->getChildByTag(1);
        ASSERT_TRUE(wild && scatter && bonus);
        EXPECT_EQ(labelsIn(wild), 2 * pays(3, 2));
        // Counting stops at three scatters, and the rule that always shows five doesn't apply, so
        // a machine with no scatter reward expects no labels.
        EXPECT_EQ(labelsIn(scatter), 2 * pays(2, 3));
        EXPECT_EQ(labelsIn(bonus), 0);
        alert->dismiss(false);
    }
}

TEST_F(PayTableAlertTest, Shots) {
    // A plain backdrop at order -1 stays behind the table in the pictures.
    m_pScene->addChild(engine::LayerColor::create(engine::Color4B(40, 90, 140, 255)), -1);
    engine::Ref<PayTableAlert> alert = open(kSlotsType5);
    ASSERT_NE(alert, nullptr);
    shot("pay_table_1.png");
    // Page 1 is already on show and saved above. scrollToPage counts from 0, so p 2 scrolls to
    // index 1, and the second of steps lets the scroll finish before the check and the picture.
    for (int p = 2; p <= 4; ++p) {
        alert->getPageLayer()->scrollToPage(p - 1, true);
        stepSeconds(1);
        EXPECT_EQ(shownPage(alert), p);
        shot(("pay_table_" + std::to_string(p) + ".png").c_str());
    }
}
