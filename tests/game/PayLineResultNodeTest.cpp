// The winning-lines node: built only for a winning spin with lines, one path and one
// particle a line, particles started on entering and again on each show once the last run
// has gone, each run from the line's start to its end.
#include "MachineSceneFixture.h"

#include "app/GameStart.h"
#include "game/PayLineResultNode.h"
#include "kit/RandomUtil.h"
#include "slots/SpinResult.h"

#include "engine/runtime/Action.h"
#include "engine/runtime/ActionManager.h"
#include "engine/runtime/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

using machinescene::MachineSceneTest;

namespace {

// Builds the winning-lines node straight after a chosen spin and follows its particles through two
// full runs. The node takes its lines from the player's latest spin, so each test has to spin
// first and create the node second. A line's type is the key that ties things together: it is the
// result dictionary's key, the path sprite's type and the particle's tag. Time moves only through
// explicit steps, about sixty to the second.
class PayLineResultNodeTest : public MachineSceneTest {
protected:
    void SetUp() override {
        MachineSceneTest::SetUp();
        writeParticleList("particle_2.plist");
        // The same spins every run.
        RandomUtil::setRandomSeed(29);
    }
    // Spins machine 5 until the result's type and line count please.
    static SpinResult* spinUntil(bool win, std::size_t lines) {
        GameUser* player = user();
        player->unlockSlots(kSlotsType5);
        player->setCurrentSlotsType(kSlotsType5, true);
        for (int i = 0; i < 20000; ++i) {
            player->setCoinsCount(1000000000LL);
            player->spin();
            SpinResult* result = player->getSpinResult();
            const bool won = result->getResultType() == kSpinResultTypeWin;
            // The line count matters for a win alone; when a loss is asked for, the first spin
            // that isn't a win is returned.
            if (won == win && (!win || result->getPayLineResultDic()->count() == lines)) {
                return result;
            }
        }
        // This records the failure without leaving the function, so a caller that uses the result
        // must check for null.
        ADD_FAILURE() << "no such spin";
        return nullptr;
    }
    static std::set<int> particleTags(PayLineResultNode* node) {
        // A set hides duplicates: two particles with one tag would look like one, so the child
        // count has to be checked separately.
        std::set<int> tags;
        for (const engine::Ref<engine::Node>& child : node->getParticleBatchNode()->getChildren()) {
            tags.insert(child->getTag());
        }
        return tags;
    }
};

} // namespace

TEST_F(PayLineResultNodeTest, OnlyAWinWithLinesMakesANode) {
    GameStart::resetGame();
    GameConfig::sharedGameConfig()->initGameConfig();
    engine::Ref<PayLineResultNode> none(new PayLineResultNode());
    none->release();
    EXPECT_FALSE(none->init()) << "no spin yet";

    // The returned result isn't needed, since init finds the losing spin through the player.
    spinUntil(false, 0);
    engine::Ref<PayLineResultNode> lost(new PayLineResultNode());
    lost->release();
    EXPECT_FALSE(lost->init());
}

TEST_F(PayLineResultNodeTest, ThreeLinesGetOneParticleEachAtATime) {
    SpinResult* result = spinUntil(true, 3);
    ASSERT_NE(result, nullptr);
    std::set<int> lines;
    for (const engine::Dictionary::Entry& entry : *result->getPayLineResultDic()) {
        lines.insert(entry.intKey);
    }
    engine::Ref<PayLineResultNode> node(new PayLineResultNode());
    node->release();
    ASSERT_TRUE(node->init());
    ASSERT_EQ(node->getLineSprites().size(), 3u);
    for (const engine::Ref<PayLineSprite>& sprite : node->getLineSprites()) {
        EXPECT_EQ(sprite->getParent(), node.get());
        EXPECT_EQ(sprite->getZOrder(), 0);
        EXPECT_TRUE(lines.count(sprite->getPayLineType()));
    }
    EXPECT_EQ(node->getParticleBatchNode()->getZOrder(), 10);
    // A successful init builds the paths but starts no particle; that waits until the node enters
    // the scene.
    EXPECT_TRUE(particleTags(node).empty());

    // Hidden first, so the later visibility check proves that startShowAction shows the node
    // again.
    node->setVisible(false);
    m_scene->addChild(node);
    EXPECT_EQ(particleTags(node), lines) << "the particles start on entering";
    EXPECT_FLOAT_EQ(node->startShowAction(), 3.0f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getParticleBatchNode()->getChildrenCount(), 3u) << "no second particle while one runs";

    // Each particle jumps to its line's start, runs to its end, stops and goes 1 s later.
    float longest = 0.0f;
    for (const engine::Ref<PayLineSprite>& sprite : node->getLineSprites()) {
        float seconds = 0.0f;
        // A line's run takes the sum of its actions' durations, while the lines run side by side,
        // so the slowest one sets the wait.
        for (engine::Object* action : *sprite->getActionArray()) {
            seconds += static_cast<engine::FiniteTimeAction*>(action)->getDuration();
        }
        longest = std::max(longest, seconds);
    }
    // The first pass follows the particles started on entering, the second those started by
    // startShowAction at the end of the first.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        step();
        for (const engine::Ref<PayLineSprite>& sprite : node->getLineSprites()) {
            engine::Node* particle = node->getParticleBatchNode()->getChildByTag(sprite->getPayLineType());
            ASSERT_NE(particle, nullptr);
            EXPECT_NE(particle->getActionByTag(PayLineResultNode::kParticleActionTag), nullptr);
            const engine::Point start = sprite->getPointList()->getControlPoints().front();
            // The step that places the particle may also move it a little way along its path,
            // hence a distance and not an exact match.
            EXPECT_LT(std::hypot(particle->getPositionX() - start.x, particle->getPositionY() - start.y),
                      20.0f)
                << "placed at the start";
        }
        // The cast drops the fraction and two extra steps cover it: 1.31 s gives 78 + 2 steps. The
        // checks that follow still need the shorter lines' particles, so the lines' run times must
        // differ by less than the 1 s a stopped particle stays.
        step(static_cast<int>(longest * 60.0f) + 2);
        for (const engine::Ref<PayLineSprite>& sprite : node->getLineSprites()) {
            auto* particle = static_cast<engine::ParticleSystem*>(
                node->getParticleBatchNode()->getChildByTag(sprite->getPayLineType()));
            ASSERT_NE(particle, nullptr);
            EXPECT_EQ(particle->getPosition(), sprite->getPointList()->getControlPoints().back());
            EXPECT_FALSE(particle->isActive()) << "stopped at the end";
        }
        // Two steps more than a second, so that rounding can't leave the last particle behind.
        step(62);
        EXPECT_TRUE(particleTags(node).empty()) << "gone 1 s after the end";
        EXPECT_FLOAT_EQ(node->startShowAction(), 3.0f);
        // The same tags appear again only because the old particles have gone; while they ran, the
        // earlier call added none.
        EXPECT_EQ(particleTags(node), lines) << "a new run of the kept actions";
    }
    node->removeFromParent();
}
