// The reels: spins of every sample machine to a table of stops land, frame by frame, on the
// window the model drew, in the order and at the times of their target counts; symbols go
// round through their pools; the player's stop; the landing sounds; the clip on pixels.
#include "MachineSceneFixture.h"

#include "game/ReelSprite.h"
#include "game/SymbolSprite.h"
#include "slots/Reel.h"
#include "slots/Symbol.h"

#include "engine/runtime/Node.h"
#include "engine/runtime/Sprite.h"
#include "engine/services/AudioEngine.h"

#include <cmath>
#include <string>
#include <vector>

using machinescene::MachineSceneTest;

namespace {

// Delegate that keeps the reel types in the order their start and landing callbacks arrive, so a
// test can compare both orders with {1, 2, 3, 4, 5}. The landing callback also checks that the
// reel is already idle when it reports, which means a listener may read the final window or start
// the next spin from inside it. The fixture below hands one log to all five reels, steps frames
// until the log holds five landings, and then compares what the reels show with what the model
// drew.
class LandingLog : public ReelSpriteDelegate {
public:
    void reelSpriteDidStartSpinAction(ReelSprite* reel) override { started.push_back(reel->getReelType()); }
    void reelSpriteDidStopSpinAction(ReelSprite* reel) override {
        EXPECT_EQ(reel->getReelStatus(), kReelStatusIdle);
        landed.push_back(reel->getReelType());
    }
    std::vector<int> started;
    std::vector<int> landed;
};

class ReelSpriteTest : public MachineSceneTest {
protected:
    void SetUp() override {
        MachineSceneTest::SetUp();
        const engine::Point points[5] = {
            config()->getReelSpritePosition_A(), config()->getReelSpritePosition_B(),
            config()->getReelSpritePosition_C(), config()->getReelSpritePosition_D(),
            config()->getReelSpritePosition_E()};
        // Reel types count from 1 while m_reels and points count from 0, so m_reels[i] is the reel
        // of type i + 1 throughout these tests.
        for (int i = 0; i < 5; ++i) {
            ReelSprite* reel = ReelSprite::createWithReelType(i + 1);
            ASSERT_NE(reel, nullptr);
            // With the anchor at the bottom centre, the configured position is the middle of the
            // window's lower edge; the pixel test relies on this when it takes 67.5 off to find
            // the left side.
            reel->setAnchorPoint(engine::Point(0.5f, 0.0f));
            reel->setPosition(points[i]);
            // The reels keep the address of this member, so a test resets the log by assigning to
            // it, never by replacing the object.
            reel->setDelegate(&m_log);
            m_scene->addChild(reel);
            m_reels.push_back(reel);
        }
    }
    float h() const { return config()->getSymbolSpriteHeight(); }

    // The types shown from the bottom row up.
    static std::vector<int> shown(const ReelSprite* reel) {
        // Slot 3 is the bottom row and slot 1 the top. A missing symbol becomes -1, which no drawn
        // type can equal, so the comparison fails instead of crashing.
        return {reel->getSymbolSprite(3) ? reel->getSymbolSprite(3)->getSymbolType() : -1,
                reel->getSymbolSprite(2) ? reel->getSymbolSprite(2)->getSymbolType() : -1,
                reel->getSymbolSprite(1) ? reel->getSymbolSprite(1)->getSymbolType() : -1};
    }
    // The model's result for the same reel, in the same bottom, middle, top order as shown(), so
    // that the two vectors can be compared directly.
    static std::vector<int> drawn(int reelType) {
        GameUser* player = user();
        return {player->getSpinBottomSymbol(reelType)->getSymbolType(),
                player->getSpinMiddleSymbol(reelType)->getSymbolType(),
                player->getSpinTopSymbol(reelType)->getSymbolType()};
    }

    // Every frame while a reel moves: five symbols on the strip with consecutive places that
    // cover the window, no type owned more often than the strip holds, the strip only falling.
    void checkStrip(const ReelSprite* reel, float& lastY) {
        const std::vector<engine::Ref<SymbolSprite>>& list = reel->getSymbolList();
        ASSERT_EQ(list.size(), 5u);
        const float stripY = reel->getStrip()->getPositionY();
        for (std::size_t i = 1; i < list.size(); ++i) {
            EXPECT_FLOAT_EQ(list[i]->getPositionY() - list[i - 1]->getPositionY(), h());
        }
        // Symbol positions are relative to the strip, so adding stripY gives the place in the
        // window. The lowest symbol must start at or below the window's bottom edge and the
        // highest must end at or above its top, within half a point. Five symbols cover five cells
        // and the window three, which leaves two cells of slack.
        EXPECT_LE(list.front()->getPositionY() + stripY, 0.5f) << "a gap under the window";
        EXPECT_GE(list.back()->getPositionY() + stripY + h(), 3.0f * h() - 0.5f) << "a gap over the window";
        for (int type = 1; type <= 12; ++type) {
            // A type's symbols are either waiting in its pool or on the strip. Counting both
            // catches a reel that creates a new symbol while a pooled one was free.
            int owned = static_cast<int>(reel->getPool(type).size());
            for (const engine::Ref<SymbolSprite>& symbol : list) {
                owned += symbol->getSymbolType() == type ? 1 : 0;
            }
            EXPECT_LE(owned, ReelSprite::kStripSymbols)
                << "type " << type << " pooled past what the strip shows";
        }
        // The fall is checked only while no action runs on the strip: the way back from the bounce
        // is upward and would break the rule. An idle reel is left out too, as its strip is back
        // at 0, above where the last frame left it.
        if (reel->getReelStatus() != kReelStatusIdle && reel->getStrip()->numberOfRunningActions() == 0) {
            EXPECT_LE(stripY, lastY);
        }
        lastY = stripY;
    }

    // Frames until every reel has landed; the frame each landed at.
    std::vector<int> runUntilLanded(int most = 600) {
        std::vector<int> at(5, -1);
        std::vector<float> lastY(5, 0.0f);
        for (int f = 1; f <= most; ++f) {
            step();
            for (int i = 0; i < 5; ++i) {
                checkStrip(m_reels[static_cast<std::size_t>(i)], lastY[static_cast<std::size_t>(i)]);
                if (at[static_cast<std::size_t>(i)] < 0 &&
                    m_reels[static_cast<std::size_t>(i)]->getReelStatus() == kReelStatusIdle) {
                    at[static_cast<std::size_t>(i)] = f;
                }
            }
            // The loop ends on the number of logged landings, so the log must be empty of earlier
            // spins when this is called.
            if (m_log.landed.size() == 5) {
                break;
            }
        }
        return at;
    }

    // Seconds from the start to the landing of a reel that runs to the target: three cells
    // accelerating, the run at the speed reached, two cells and the bounce more, 0.2 s back.
    float landingTime(const ReelSprite* reel, int target) const {
        const float v0 = reel->getStartSpeed();
        const float a = reel->getAcceleration();
        // The positive root of 3h = v0 * t + a * t * t / 2, the time to cover three cells from the
        // start speed; a must not be zero.
        const float accelerating = (-v0 + std::sqrt(v0 * v0 + 2.0f * a * 3.0f * h())) / a;
        const float top = v0 + a * accelerating;
        // The whole way down is target cells plus the bounce, and three cells of it are already
        // behind. For reel A with target 11 that leaves 8 cells and the bounce at top speed, then
        // the 0.2 s return.
        return accelerating +
               (static_cast<float>(target) * h() + reel->getBounceDistance() - 3.0f * h()) / top + 0.2f;
    }

    LandingLog m_log;
    std::vector<ReelSprite*> m_reels;
};

} // namespace

TEST_F(ReelSpriteTest, ASymbolOutsideTheTwelveTypesIsRefused) {
    EXPECT_EQ(SymbolSprite::createWithSymbolType(0), nullptr);
    EXPECT_EQ(SymbolSprite::createWithSymbolType(13), nullptr);
    SymbolSprite* wild = SymbolSprite::createWithSymbolType(3);
    ASSERT_NE(wild, nullptr);
    EXPECT_EQ(wild->getContentSize(), engine::Size(135, 102));
    // The same sprite takes on a new type, and its picture must change with it; this is what lets
    // one symbol object serve again.
    wild->updateSymbolType(5);
    EXPECT_EQ(wild->getSymbolType(), 5);
    EXPECT_EQ(wild->getPicture()->getSpriteFrameName(), "Symbol/Symbol_5.png");
}

TEST_F(ReelSpriteTest, BeforeAnySpinTheStripsAreRandomAndAtRest) {
    for (ReelSprite* reel : m_reels) {
        EXPECT_EQ(reel->getReelStatus(), kReelStatusIdle);
        EXPECT_EQ(reel->getContentSize(), engine::Size(135, 306));
        // Reel A gets 7 * 1 + 4 = 11 and reel E 7 * 5 + 4 = 39, so neighbours stand seven symbols
        // apart and land from left to right.
        EXPECT_EQ(reel->getTargetCount(), 7 * reel->getReelType() + 4);
        ASSERT_EQ(reel->getSymbolList().size(), 5u);
        for (int i = 0; i < 5; ++i) {
            const SymbolSprite* symbol = reel->getSymbolList()[static_cast<std::size_t>(i)];
            EXPECT_GE(symbol->getSymbolType(), 1);
            EXPECT_LE(symbol->getSymbolType(), 12);
            EXPECT_EQ(symbol->getTag(), i);
            // 67.5 is half the reel's width of 135, and each symbol sits one symbol height above
            // the one before, starting at the strip's origin.
            EXPECT_EQ(symbol->getPosition(), engine::Point(67.5f, static_cast<float>(i) * h()));
        }
        // Only slots 1 to 3 are rows of the window; asking for the slot on either side gives null.
        EXPECT_EQ(reel->getSymbolSprite(0), nullptr);
        EXPECT_EQ(reel->getSymbolSprite(4), nullptr);
    }
}

// Each machine: the first stops, the last (the bottom row wraps to the top of the strip),
// and one past the end (the model wraps it back to 0), then a middle one, spun one after another.
TEST_F(ReelSpriteTest, EveryMachineLandsOnTheDrawnWindowInOrderAndInTime) {
    for (int machine : machinescene::sampleMachines()) {
        SCOPED_TRACE("machine " + std::to_string(machine));
        user()->unlockSlots(machine);
        user()->setCurrentSlotsType(machine, true);
        Slots* slots = user()->getCurrentSlots();
        ASSERT_NE(slots, nullptr);
        std::vector<int> last;
        std::vector<int> middle;
        for (int reel = 1; reel <= 5; ++reel) {
            // Strips may differ in length from reel to reel, so the last and middle stops are
            // worked out for each one.
            last.push_back(slots->getReel(reel)->getSymbolCount() - 1);
            middle.push_back(slots->getReel(reel)->getSymbolCount() / 2);
        }
        // last[0] + 1 equals the symbol count of reel A, the first index past its end.
        const std::vector<std::vector<int>> table = {
            {0, 0, 0, 0, 0}, last, {last[0] + 1, 1, 2, 3, 4}, middle};
        for (const std::vector<int>& stops : table) {
            spinTo(machine, stops);
            // Without a fresh log the five landings of the previous spin would end runUntilLanded
            // after a single frame, and the order checks would see old entries.
            m_log = LandingLog();
            for (ReelSprite* reel : m_reels) {
                reel->startSpinAction(false, false);
            }
            // No frame has been stepped yet, so the start callbacks must have come from within
            // startSpinAction itself.
            EXPECT_EQ(m_log.started, (std::vector<int>{1, 2, 3, 4, 5}));
            const std::vector<int> at = runUntilLanded();
            EXPECT_EQ(m_log.landed, (std::vector<int>{1, 2, 3, 4, 5}));
            for (int i = 0; i < 5; ++i) {
                const ReelSprite* reel = m_reels[static_cast<std::size_t>(i)];
                EXPECT_EQ(shown(reel), drawn(i + 1)) << "reel " << i + 1;
                EXPECT_EQ(reel->getStrip()->getPositionY(), 0.0f);
                // Five is the number of symbols on a resting strip; the count has to return there
                // or the next spin would measure its target from the wrong place.
                EXPECT_EQ(reel->getAddedCount(), 5);
                const float expected = landingTime(reel, 7 * (i + 1) + 4);
                // Landings are seen only at whole frames, hence the tolerance of three frames
                // around the computed time.
                EXPECT_NEAR(static_cast<float>(at[static_cast<std::size_t>(i)]) * machinescene::kFrame,
                            expected, 3.0f * machinescene::kFrame)
                    << "reel " << i + 1;
                // At most five of each of the twelve types, 60 in all. The same reels go through
                // every machine and table row, so a leak would add up here.
                EXPECT_LE(reel->getOwnedSymbolCount(), 5 * 12);
            }
        }
    }
}

TEST_F(ReelSpriteTest, SuspenseRunsReelsDAndELongerButNotTheFirstThree) {
    spinTo(kSlotsType1, {3, 3, 3, 3, 3});
    for (ReelSprite* reel : m_reels) {
        // All five reels get both flags, which shows that a reel decides by its own type whether
        // suspense concerns it.
        reel->startSpinAction(true, true);
    }
    // Reel C keeps 7 * 3 + 4 = 25. Reel D goes from 32 to 65 and reel E from 39 to 84.
    EXPECT_EQ(m_reels[2]->getTargetCount(), 25);
    EXPECT_EQ(m_reels[3]->getTargetCount(), 65);
    EXPECT_EQ(m_reels[4]->getTargetCount(), 84);
    // The longer targets need more time, so the frame limit is twice the default.
    const std::vector<int> at = runUntilLanded(1200);
    EXPECT_NEAR(static_cast<float>(at[3]) * machinescene::kFrame, landingTime(m_reels[3], 65),
                3 * machinescene::kFrame);
    EXPECT_NEAR(static_cast<float>(at[4]) * machinescene::kFrame, landingTime(m_reels[4], 84),
                3 * machinescene::kFrame);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shown(m_reels[static_cast<std::size_t>(i)]), drawn(i + 1));
    }
}

TEST_F(ReelSpriteTest, APlayersStopStillAcceleratesThenLandsNearerInOrder) {
    spinTo(kSlotsType2, {5, 6, 7, 8, 9});
    for (ReelSprite* reel : m_reels) {
        reel->startSpinAction(false, false);
    }
    step();
    // Clears whatever the start has played, so that the count at the end covers the landings
    // alone.
    engine::AudioEngine::shared().clearCalls();
    for (ReelSprite* reel : m_reels) {
        const int added = reel->getAddedCount();
        reel->stopSpinAction();
        EXPECT_TRUE(reel->isPlayerStopped());
        // The new target lies as many symbols ahead as the reel's type. With 5 symbols added, reel
        // A would aim at 6 and reel E at 10, so the reels still land one after another.
        EXPECT_EQ(reel->getTargetCount(), added + reel->getReelType());
        reel->stopSpinAction();
        EXPECT_EQ(reel->getTargetCount(), added + reel->getReelType()) << "a second stop changes nothing";
    }
    // The accelerating phase does not look at the target.
    step(3);
    for (ReelSprite* reel : m_reels) {
        EXPECT_EQ(reel->getReelStatus(), kReelStatusAccelerating);
    }
    const std::vector<int> at = runUntilLanded();
    EXPECT_EQ(m_log.landed, (std::vector<int>{1, 2, 3, 4, 5}));
    // 39 is reel E's target without a stop. The landing has to come at least 0.3 s before that
    // time; at[4] does not count the four frames stepped earlier.
    EXPECT_LT(at[4] * machinescene::kFrame, landingTime(m_reels[4], 39) - 0.3f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shown(m_reels[static_cast<std::size_t>(i)]), drawn(i + 1));
        EXPECT_FALSE(m_reels[static_cast<std::size_t>(i)]->isPlayerStopped()) << "the landing clears it";
    }
    int sounds = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::shared().calls()) {
        // Only effects that start playing are counted; other kinds of audio calls are passed over.
        sounds += call.kind == engine::AudioCall::Kind::PlayEffect ? 1 : 0;
    }
    EXPECT_EQ(sounds, 1) << "after a player's stop only reel A is heard";
}

TEST_F(ReelSpriteTest, AStopWhileReelEIsStoppingLeavesItsLanding) {
    spinTo(kSlotsType3, {1, 2, 3, 4, 5});
    ReelSprite* e = m_reels[4];
    // The second flag alone gives reel E its suspense run, as the target of 84 below shows.
    e->startSpinAction(false, true);
    while (e->getReelStatus() != kReelStatusStopping) {
        step();
    }
    EXPECT_TRUE(e->isExtraSpin());
    e->stopSpinAction();
    // Once the reel is stopping, its target is no longer moved. The stop still clears the suspense
    // flag and sets the stop flag, so those two do not tell whether the landing was changed.
    EXPECT_EQ(e->getTargetCount(), 84);
    EXPECT_FALSE(e->isExtraSpin());
    EXPECT_TRUE(e->getStop());
    e->startSpinAction(false, false);
    EXPECT_EQ(e->getReelStatus(), kReelStatusStopping) << "no new spin before the reel has come to rest";
    while (e->getReelStatus() != kReelStatusIdle) {
        step();
    }
    EXPECT_EQ(shown(e), drawn(5));
}

// A suspense reel with a scatter or bonus symbol in its window lands with "reels_bonus";
// any other landing with "reels_stopspin".
TEST_F(ReelSpriteTest, TheLandingSoundTellsASuspenseReelWithAScatterOrBonus) {
    Slots* slots = spinTo(kSlotsType1, {0, 0, 0, 0, 0});
    Reel* strip = slots->getReel(kReelTypeE);
    int special = -1;
    int plain = -1;
    // Walks every stop of reel E's strip in the model and keeps one whose three rows hold a
    // scatter or bonus and one whose rows hold neither. The last match of each kind wins; which
    // one it is does not matter.
    for (int stop = 0; stop < strip->getSymbolCount(); ++stop) {
        strip->setSpinIndex(stop);
        bool has = false;
        for (Symbol* symbol :
             {strip->getSpinTopSymbol(), strip->getSpinMiddleSymbol(), strip->getSpinBottomSymbol()}) {
            has = has || symbol->getSymbolType() == kSymbolTypeScatter ||
                  symbol->getSymbolType() == kSymbolTypeBonus;
        }
        (has ? special : plain) = stop;
    }
    // The cases below need both kinds of stop, so the test ends here if the sample strip lacks
    // one.
    ASSERT_GE(special, 0);
    ASSERT_GE(plain, 0);
    struct Case {
        int stop;
        bool extra;
        const char* sound;
    };
    // Both conditions are needed for the bonus sound. The second case has the symbol without
    // suspense, the third has suspense without the symbol, and each must fall back to the ordinary
    // sound.
    for (const Case& c : {Case{special, true, "reels_bonus.wav"}, Case{special, false, "reels_stopspin.wav"},
                          Case{plain, true, "reels_stopspin.wav"}}) {
        // The stop is set straight on the model before the spin starts, so the reel lands on it
        // without a new draw.
        strip->setSpinIndex(c.stop);
        engine::AudioEngine::shared().clearCalls();
        m_reels[4]->startSpinAction(false, c.extra);
        while (m_reels[4]->getReelStatus() != kReelStatusIdle) {
            step();
        }
        // Calling back() on an empty list is undefined, so a silent landing has to end the test
        // first.
        ASSERT_FALSE(engine::AudioEngine::shared().calls().empty());
        EXPECT_EQ(engine::AudioEngine::shared().calls().back().name, c.sound) << "stop " << c.stop;
    }
}

// With a long frame several symbols leave the window at once; one goes round a frame, and
// the landing still shows the drawn stops.
TEST_F(ReelSpriteTest, LongFramesStillLandOnTheDrawnStops) {
    spinTo(kSlotsType4, {7, 7, 7, 7, 7});
    m_reels[0]->startSpinAction(false, false);
    // At 0.12 s a frame the limit of 200 frames is 24 s of game time; a reel that never lands
    // fails the status check instead of looping for ever.
    for (int i = 0; i < 200 && m_reels[0]->getReelStatus() != kReelStatusIdle; ++i) {
        director().stepFrame(0.12f);
    }
    EXPECT_EQ(m_reels[0]->getReelStatus(), kReelStatusIdle);
    EXPECT_EQ(shown(m_reels[0]), drawn(1));
}

// Drawn: mid-spin nothing of a reel shows outside its window, and inside it the symbols
// do; an outer scissor narrows the reel's, which comes back afterwards.
TEST_F(ReelSpriteTest, ReelsDrawOnlyInsideTheirWindows) {
    ASSERT_TRUE(startDrawing());
    spinTo(kSlotsType5, {2, 2, 2, 2, 2});
    for (ReelSprite* reel : m_reels) {
        reel->startSpinAction(false, false);
    }
    // Twenty frames in, the reels are still moving and symbols cross both edges of the windows,
    // which is when a missing clip would show.
    step(20);
    frame();
    const float left = config()->getReelSpritePosition_A().x - 67.5f;
    const float bottom = config()->getReelSpritePosition_A().y;
    const float right = config()->getReelSpritePosition_E().x + 67.5f;
    const float top = bottom + 3.0f * h();
    // Samples every seventh point along two rows, just under and just over the windows; the next
    // loop does the same for the columns beside the outer reels.
    for (float x = 2; x < machinescene::kWidth; x += 7) {
        EXPECT_EQ(pixel(x, bottom - 2), 0x000000ffu) << x;
        EXPECT_EQ(pixel(x, top + 1), 0x000000ffu) << x;
    }
    for (float y = 2; y < machinescene::kHeight; y += 7) {
        EXPECT_EQ(pixel(left - 2, y), 0x000000ffu) << y;
        EXPECT_EQ(pixel(right + 1, y), 0x000000ffu) << y;
    }
    int symbolPixels = 0;
    for (float x = left + 3; x < right - 3; x += 11) {
        for (float y = bottom + 3; y < top - 3; y += 11) {
            // A point counts when its colour is exactly that of one of the types. One hit is
            // enough, because the grid may also fall on the space between reels.
            for (int type = 1; type <= 12; ++type) {
                symbolPixels += pixel(x, y) == machinescene::symbolColor(type) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(symbolPixels, 0);
    for (const engine::DrawRecord& record : engine::Renderer::shared().getDrawList()) {
        // Each thing drawn in this frame was clipped, and afterwards the view's scissor is off
        // again, so a reel leaves no clip behind for the nodes drawn after it.
        EXPECT_TRUE(record.scissor);
        EXPECT_FALSE(m_view->isScissorEnabled());
    }

    // An outer clip over the lower half of the screen.
    class OuterClip : public engine::Node {
    public:
        // Children are drawn inside visit(), so the scissor has to be set before the base call and
        // switched off after it.
        void visit() override {
            engine::GLView* view = engine::Director::shared().getOpenGLView();
            view->setScissorInPoints(0, 0, 800, 200);
            view->setScissorEnabled(true);
            engine::Node::visit();
            view->setScissorEnabled(false);
        }
    };
    engine::Ref<OuterClip> outer(new OuterClip());
    // The Ref took its own reference, so the one from new is given up here and the Ref is left as
    // the owner.
    outer->release();
    outer->init();
    // Holds the reel while it has no parent, between leaving the scene and joining the outer node.
    engine::Ref<ReelSprite> a = m_reels[0];
    a->removeFromParentAndCleanup(false);
    outer->addChild(a);
    m_scene->addChild(outer);
    frame();
    bool sawA = false;
    for (const engine::DrawRecord& record : engine::Renderer::shared().getDrawList()) {
        if (a->isAncestorOf(record.node)) {
            sawA = true;
            // The expected clip is the overlap of the two: the reel's window starts at bottom and
            // the outer clip ends at 200. With bottom at 80, for example, a height of 120 would be
            // left.
            EXPECT_EQ(record.scissorRect, engine::Rect(left, bottom, 135, 200 - bottom));
        }
    }
    EXPECT_TRUE(sawA);
    // The rectangle is still readable after the scissor was switched off, so this shows that the
    // reel put the outer one back.
    EXPECT_EQ(m_view->getScissorRect(), engine::Rect(0, 0, 800, 200)) << "the outer scissor is given back";
    EXPECT_EQ(pixel(left + 60, 250), 0x000000ffu) << "above the outer clip";
}
