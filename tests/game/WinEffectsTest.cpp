// The win celebrations on the generated art: each tier's count, movements, sounds and
// delegate calls in order, the end told once; an armature that is missing or refuses a
// movement ends at once; the small-win banner and the bonus and free-spin banners.
#include "MachinePopupFixture.h"

#include "game/EffectLayer.h"
#include "game/SpecialEffectNode.h"
#include "game/WinNode.h"

#include "kit/RandomUtil.h"
#include "slots/ScatterResult.h"
#include "slots/SpinResult.h"
#include "ui/AnimateLabel.h"

#include "engine/runtime/Armature.h"
#include "engine/runtime/ArmatureAnimation.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Sprite.h"

#include <string>
#include <vector>

using machinepopup::MachinePopupTest;
using testsupport::InputDriver;

namespace {

// Writes down every call of the three delegates with the moment it came.
class Recorder : public EffectLayerDelegate, public WinNodeDelegate, public SpecialEffectNodeDelegate {
public:
    void effectLayerDidFinished() override { note("finished"); }
    void effectLayerShowEffectParticle() override { note("showParticle"); }
    void effectLayerHiddenEffectParticle() override { note("hideParticle"); }
    void effectLayerShowShadowLayer() override { note("showShadow"); }
    // The flag becomes part of the name, so a comparison of the call list also checks whether the
    // shadow was told to fade or to vanish.
    void effectLayerHiddenShadowLayer(bool animated) override {
        note(animated ? "hideShadow" : "hideShadowAtOnce");
    }
    void winNodeDidFinished() override { note("winNode"); }
    // The type's number is appended, so the bonus banner is noted as "banner1". A null node gives
    // "banner?" and fails the comparison instead of crashing.
    void specialEffectNodeDidFinish(SpecialEffectNode* node) override {
        note(node ? "banner" + std::to_string(node->getType()) : "banner?");
    }

    // The two lists grow together, so an index into one fits the other.
    void note(const std::string& call) {
        calls.push_back(call);
        times.push_back(clock);
    }
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }
    // The time of the first such call. If it never came the result is -1, which no real call can
    // have because the clock starts at 0.
    float timeOf(const std::string& call) const {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i] == call) {
                return times[i];
            }
        }
        return -1;
    }

    std::vector<std::string> calls;
    std::vector<float> times;
    // Seconds since the recorder was made. It moves only through the fixture's tick, and assigning
    // a fresh Recorder sets it back to 0, so each case is timed from its own start.
    float clock = 0;
};

// Adds a timed recorder and prepared spins and armatures to the popup fixture. Tests that read
// times must advance with tick or tickSeconds, since a plain step would leave the recorder's clock
// behind.
class WinEffectsTest : public MachinePopupTest {
protected:
    // Steps a frame, keeping the recorder's clock.
    void tick() {
        // The frame runs before the clock moves, so a call made during it carries the time at
        // which the frame began. The time checks allow two frames for this.
        step();
        m_recorder.clock += InputDriver::kFrame;
    }
    void tickSeconds(float seconds) {
        // Rounded to the nearest frame. Cutting off the fraction could lose a whole frame when the
        // division comes out just under a whole number.
        const int frames = static_cast<int>(std::lround(seconds / InputDriver::kFrame));
        for (int i = 0; i < frames; ++i) {
            tick();
        }
    }
    // Spins until the spin has free spins (or none); their count, 0 for none.
    int spinWithFreeSpins(bool freeSpins) {
        // A fixed seed makes the search find the same spin on every run.
        RandomUtil::setRandomSeed(31);
        for (int i = 0; i < 100000; ++i) {
            // Refilled before every spin, so a long search cannot run out of coins.
            m_pUser->setCoinsCount(1000000);
            m_pUser->spin();
            ScatterResult* scatter = m_pUser->getSpinResult()->getScatterResult();
            // A spin without a scatter result counts as one without free spins, which is why the
            // return also allows for null.
            if ((scatter && scatter->getFreeSpinCount() > 0) == freeSpins) {
                return scatter ? scatter->getFreeSpinCount() : 0;
            }
        }
        // Reached only after 100,000 spins without a match. The test is marked as failed, and the
        // caller goes on with 0.
        ADD_FAILURE() << "no such spin";
        return 0;
    }
    // Replaces the win armature by one that has only a short "WinEffect_Big".
    static void loadShortWinArmature() {
        engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::shared();
        // The full armature has to go first, because the one added below carries the same name,
        // "WinEffect".
        armatures.removeArmatureFileInfo("Effect/WinEffect/WinEffect.ExportJson");
        // With only "WinEffect_Big" present, a celebration can begin, but finds neither
        // "WinEffect_Big_End" nor "WinEffect_Mega" when it asks for the next movement.
        const char* text = R"({"armature_data": [{"name": "WinEffect", "bone_data": [
            {"name": "glow", "parent": "", "display_data": [{"name": "WinEffect/glow.png", "displayType": 0}]}]}],
          "animation_data": [{"name": "WinEffect", "mov_data": [
            {"name": "WinEffect_Big", "dr": 30, "lp": false, "mov_bone_data": [
              {"name": "glow", "frame_data": [{"fi": 0, "dI": 0}, {"fi": 30, "dI": 0}]}]}]}]})";
        // Registered under a path of its own, by which TearDown and the test loop can remove it
        // again.
        ASSERT_TRUE(armatures.addArmatureFileText(text, "Effect/Short/Short.ExportJson"));
    }
    void TearDown() override {
        // The armature manager is shared by all tests. Removing the short armature here covers a
        // test that an assertion ended before its own cleanup.
        engine::ArmatureDataManager::shared().removeArmatureFileInfo("Effect/Short/Short.ExportJson");
        MachinePopupTest::TearDown();
    }

    Recorder m_recorder;
};

// What one win tier should do. Times are in seconds from the layer's creation; movements and
// sounds are in the order they play.
struct TierCase {
    EffectType type;
    float countDelay;
    float countDuration;
    std::vector<std::string> movements;
    std::vector<std::string> sounds;
};

} // namespace

TEST_F(WinEffectsTest, EachTierCountsPlaysItsMovementsAndEndsOnce) {
    // Each higher tier runs through the openings of the lower ones and plays only its own ending.
    // The count ends at delay plus duration: 2.56 s for big, 4.86 s for mega and 7.1 s for super.
    const std::vector<TierCase> cases = {
        {kEffectTypeBigWin, 0.66f, 1.9f, {"WinEffect_Big", "WinEffect_Big_End"}, {"big_win.mp3"}},
        {kEffectTypeMegaWin,
         0.66f,
         4.2f,
         {"WinEffect_Big", "WinEffect_Mega", "WinEffect_Mega_End"},
         {"big_win.mp3", "mega_win.mp3"}},
        {kEffectTypeSuperWin,
         0.4f,
         6.7f,
         {"WinEffect_Big", "WinEffect_Mega", "WinEffect_Super", "WinEffect_Super_End"},
         {"big_win.mp3", "mega_win.mp3", "super_win.mp3"}},
    };
    for (const TierCase& tier : cases) {
        SCOPED_TRACE(tier.type);
        // The recorder and the sound log start empty for each tier, so the times and lists below
        // belong to this layer alone.
        m_recorder = Recorder();
        engine::AudioEngine::shared().clearCalls();
        m_pUser->setWinCount(123456);
        // The reference keeps the layer alive after it has removed itself, so its parent can still
        // be asked for. The win is set beforehand, since it is the figure the label counts to.
        engine::Ref<EffectLayer> layer = EffectLayer::createWithType(tier.type, &m_recorder);
        m_pScene->addChild(layer, 23);
        EXPECT_DOUBLE_EQ(layer->getCountDuration(), tier.countDuration);
        // Both calls have come before the first frame is stepped.
        EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"showShadow", "showParticle"}));
        ASSERT_NE(layer->getCountLabel(), nullptr);
        AnimateLabel* label = layer->getCountLabel();

        std::vector<std::string> movements;
        float countStarted = -1;
        float countEnded = -1;
        // Runs until the layer leaves the scene. The 20 s limit turns a celebration that never
        // ends into a failed check instead of an endless loop.
        while (layer->getParent() && m_recorder.clock < 20) {
            tick();
            if (engine::Armature* armature = layer->getArmature()) {
                const std::string& movement = armature->getAnimation()->getCurrentMovementID();
                // The movement is looked at every frame but noted only when it changes, which
                // leaves the order of the chain.
                if (movements.empty() || movements.back() != movement) {
                    movements.push_back(movement);
                }
            }
            if (countStarted < 0 && label->isCounting()) {
                countStarted = m_recorder.clock;
                EXPECT_TRUE(label->isVisible());
            }
            // The label is also idle before the count begins, so an end is accepted only after a
            // start has been seen.
            if (countStarted >= 0 && countEnded < 0 && !label->isCounting()) {
                countEnded = m_recorder.clock;
                EXPECT_STREQ(label->getString(), "123,456");
            }
        }
        EXPECT_EQ(layer->getParent(), nullptr) << "the layer removes itself";
        EXPECT_EQ(movements, tier.movements);
        EXPECT_EQ(soundsPlayed(), tier.sounds);
        EXPECT_NEAR(countStarted, tier.countDelay, 2 * InputDriver::kFrame);
        EXPECT_NEAR(countEnded, tier.countDelay + tier.countDuration, 0.1f);
        EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"showShadow", "showParticle", "hideShadow",
                                                              "hideParticle", "finished"}));
        // Nothing more once it has gone.
        tickSeconds(1);
        EXPECT_EQ(m_recorder.count("finished"), 1);
    }
}

// This effect has no count, no plate and no particles. The darkening is told to go at 3.5 s, 0.4 s
// before the layer reports its end.
TEST_F(WinEffectsTest, FiveOfAKindSoundsAtAFifthOfASecondAndEndsAfterThreePointNine) {
    m_pUser->setWinCount(5000);
    engine::Ref<EffectLayer> layer = EffectLayer::createWithType(kEffectTypeFiveOfAKind, &m_recorder);
    m_pScene->addChild(layer, 23);
    EXPECT_EQ(layer->getCountLabel(), nullptr);
    EXPECT_EQ(layer->getPlate(), nullptr);
    ASSERT_NE(layer->getArmature(), nullptr);
    EXPECT_EQ(layer->getArmature()->getAnimation()->getCurrentMovementID(), "Five_Of_A_Kind");
    EXPECT_TRUE(soundsPlayed().empty());
    // Just past the 0.2 s at which the sound is due; the check before it shows that it does not
    // play on creation.
    tickSeconds(0.25f);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"5_of_a_kind.mp3"}));
    // Brings the clock to 3.8 s, still short of the end. The next 0.2 s takes it to 4.0 s, past
    // the 3.9 s report.
    tickSeconds(3.55f);
    EXPECT_EQ(m_recorder.count("finished"), 0);
    tickSeconds(0.2f);
    EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"showShadow", "hideShadow", "finished"}));
    EXPECT_NEAR(m_recorder.timeOf("hideShadow"), 3.5f, 2 * InputDriver::kFrame);
    EXPECT_NEAR(m_recorder.timeOf("finished"), 3.9f, 2 * InputDriver::kFrame);
    EXPECT_EQ(layer->getParent(), nullptr);
}

// Without the armature, or with one that refuses a movement of the chain, the celebration
// could never reach its end movement: it ends at once and tells the delegate, once.
TEST_F(WinEffectsTest, AMissingOrRefusedArmatureEndsAtOnce) {
    // One way for the chain to break. The limit endsBy is in seconds, and for the mega win it is
    // counted from 0.4 s, after the check that the first movement is still running.
    struct Case {
        const char* what;
        EffectType type;
        bool shortArmature;
        float endsBy;
    };
    // The mega and the second big case both play "WinEffect_Big" and then fail on the next
    // movement, hence the longer limits. The others have nothing to play at all, and the last uses
    // a number that is none of the celebrations.
    const std::vector<Case> cases = {
        {"no win armature", kEffectTypeBigWin, false, 0.05f},
        {"no mega movement", kEffectTypeMegaWin, true, 0.55f},
        {"no end movement", kEffectTypeBigWin, true, 0.55f},
        {"no five-of-a-kind movement", kEffectTypeFiveOfAKind, true, 0.05f},
        {"no such celebration", static_cast<EffectType>(5), false, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_recorder = Recorder();
        // Removed in every round, so the cases without the short armature find nothing called
        // "WinEffect".
        engine::ArmatureDataManager::shared().removeArmatureFileInfo("Effect/WinEffect/WinEffect.ExportJson");
        if (c.shortArmature) {
            loadShortWinArmature();
        }
        if (c.type == kEffectTypeFiveOfAKind) {
            // An armature of that name without its movement.
            const char* text = R"({"armature_data": [{"name": "Five_Of_A_Kind", "bone_data": [
                {"name": "glow", "parent": "", "display_data": [{"name": "x.png", "displayType": 0}]}]}],
              "animation_data": [{"name": "Five_Of_A_Kind", "mov_data": [
                {"name": "Other", "dr": 30, "lp": false, "mov_bone_data": [
                  {"name": "glow", "frame_data": [{"fi": 0, "dI": 0}, {"fi": 30, "dI": 0}]}]}]}]})";
            ASSERT_TRUE(engine::ArmatureDataManager::shared().addArmatureFileText(
                text, "Effect/Five_Of_A_Kind/Five_Of_A_Kind.ExportJson"));
        }
        engine::Ref<EffectLayer> layer = EffectLayer::createWithType(c.type, &m_recorder);
        m_pScene->addChild(layer, 23);
        if (c.type == kEffectTypeMegaWin) {
            // The missing movement is only asked for after the first one.
            tickSeconds(0.4f);
            EXPECT_EQ(m_recorder.count("finished"), 0);
        }
        tickSeconds(c.endsBy);
        EXPECT_EQ(m_recorder.count("finished"), 1);
        EXPECT_EQ(m_recorder.calls.back(), "finished");
        // Only the fading call has this name. Hiding the shadow at once would be noted under
        // another and leave this count at 0.
        EXPECT_EQ(m_recorder.count("hideShadow"), 1) << "the darkening goes with it";
        // Compared with each other and not with 1, because five of a kind shows no particles and
        // both counts are then 0.
        EXPECT_EQ(m_recorder.count("showParticle"), m_recorder.count("hideParticle"));
        EXPECT_EQ(layer->getParent(), nullptr);
        // Another second would bring out a second report from anything still scheduled.
        tickSeconds(1);
        EXPECT_EQ(m_recorder.count("finished"), 1);
        // Clears this round's armatures, so the next case starts with only what it loads itself.
        engine::ArmatureDataManager::shared().removeArmatureFileInfo("Effect/Short/Short.ExportJson");
        engine::ArmatureDataManager::shared().removeArmatureFileInfo(
            "Effect/Five_Of_A_Kind/Five_Of_A_Kind.ExportJson");
    }
}

// Removed from outside at 1 s, in the middle of its count, the layer makes none of its closing
// calls. Whoever removes it early has to hide the shadow and the particles without being told. The
// 15 s wait outlasts the whole celebration.
TEST_F(WinEffectsTest, ALayerTheSceneRemovesTellsNothingMore) {
    engine::Ref<EffectLayer> layer = EffectLayer::createWithType(kEffectTypeSuperWin, &m_recorder);
    m_pScene->addChild(layer, 23);
    tickSeconds(1);
    layer->removeFromParentAndCleanup(true);
    tickSeconds(15);
    EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"showShadow", "showParticle"}));
}

TEST_F(WinEffectsTest, TheSmallWinBannerShowsTheWinAndReportsAfterOnePointSeven) {
    engine::Ref<WinNode> banner = WinNode::create();
    ASSERT_NE(banner, nullptr);
    banner->setDelegate(&m_recorder);
    // Hidden first, so that the visibility check below proves updateWinNode shows the banner.
    banner->setVisible(false);
    m_pScene->addChild(banner, 21);
    ASSERT_NE(banner->getArmature(), nullptr) << "the banner loads its own armature";

    // Set before the update, which takes the figure for the label from it.
    m_pUser->setWinCount(1500);
    banner->updateWinNode();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_STREQ(banner->getCountLabel()->getString(), "1,500");
    EXPECT_EQ(banner->getArmature()->getAnimation()->getCurrentMovementID(), "Show_Normal_Win");
    tickSeconds(0.16f);
    EXPECT_NEAR(banner->getPlate()->getScaleX(), 1.2f, 0.02f);
    // The total is now 1.66 s, just before the report at 1.7 s. The next 0.07 s takes it to 1.73
    // s.
    tickSeconds(1.5f);
    EXPECT_EQ(m_recorder.count("winNode"), 0);
    tickSeconds(0.07f);
    EXPECT_EQ(m_recorder.count("winNode"), 1);
    EXPECT_NEAR(m_recorder.timeOf("winNode"), 1.7f, 2 * InputDriver::kFrame);

    // Shown again, then hidden before its end: it never reports.
    banner->updateWinNode();
    // Hidden after 1 s of its 1.7 s. The 2 s that follow pass the moment the report was due, and
    // the count stays at the 1 from the first showing.
    tickSeconds(1);
    banner->hiddenWinNode();
    EXPECT_FALSE(banner->isVisible());
    tickSeconds(2);
    EXPECT_EQ(m_recorder.count("winNode"), 1);

    // Shown twice in a row: one report, 1.7 s after the second.
    m_recorder = Recorder();
    banner->updateWinNode();
    tickSeconds(1);
    // The second showing at 1 s must replace the first one's timing. A timer left running would
    // report at 1.7 s and make two reports instead of the single one at 2.7 s.
    banner->updateWinNode();
    tickSeconds(3);
    EXPECT_EQ(m_recorder.count("winNode"), 1);
    EXPECT_NEAR(m_recorder.timeOf("winNode"), 2.7f, 2 * InputDriver::kFrame);
}

TEST_F(WinEffectsTest, BannersAnnounceTheBonusAndTheFreeSpins) {
    // freeSpins says what kind of spin comes before the banner, and reportsAt is the time of its
    // single report, in seconds from creation.
    struct Case {
        SpecialEffectNodeType type;
        bool freeSpins;
        const char* armature;
        float reportsAt;
    };
    // The last row shows the free-spin banner after a spin that has none, which must read "0".
    const std::vector<Case> cases = {
        {kSpecialEffectNodeTypeBonusGame, false, "Bonus_Game", 2.56f},
        {kSpecialEffectNodeTypeFreeSpins, true, "Free_Spin", 4.06f},
        {kSpecialEffectNodeTypeFreeSpins, false, "Free_Spin", 4.06f},
    };
    for (const Case& c : cases) {
        m_recorder = Recorder();
        // The spin comes before the banner is made, since the banner's number is that of the
        // latest spin. It uses none of the recorder's time because no frame is stepped.
        const int spins = spinWithFreeSpins(c.freeSpins);
        const std::string count = std::to_string(spins);
        SCOPED_TRACE(c.armature + count);
        engine::Ref<SpecialEffectNode> banner = SpecialEffectNode::createWithType(c.type);
        banner->setDelegate(&m_recorder);
        m_pScene->addChild(banner, 23);
        ASSERT_NE(banner->getArmature(), nullptr);
        EXPECT_EQ(banner->getArmature()->getName(), c.armature);
        EXPECT_EQ(banner->getArmature()->getAnimation()->getCurrentMovementID(), c.armature);
        if (c.type == kSpecialEffectNodeTypeFreeSpins) {
            ASSERT_NE(banner->getCountLabel(), nullptr);
            EXPECT_EQ(banner->getCountLabel()->getString(), count);
        } else {
            EXPECT_EQ(banner->getCountLabel(), nullptr);
        }
        tickSeconds(0.2f);
        EXPECT_EQ(banner->getShadow()->getOpacity(), 180);
        // Stops 0.05 s before the report is due, and the next 0.1 s ends 0.05 s after it. For the
        // bonus game that is 2.51 s and 2.61 s around 2.56 s.
        tickSeconds(c.reportsAt - 0.25f);
        EXPECT_EQ(m_recorder.calls.size(), 0u);
        tickSeconds(0.1f);
        EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"banner" + std::to_string(c.type)}));
        EXPECT_NEAR(m_recorder.timeOf(m_recorder.calls[0]), c.reportsAt, 2 * InputDriver::kFrame);
        EXPECT_EQ(banner->getParent(), nullptr);
    }
}

// The banner still reports, so a game waiting for it can go on, and does so within 0.45 s instead
// of the usual 2.56 s. The delegate is set only after creation, so the report has to come later
// than that to be heard.
TEST_F(WinEffectsTest, ABannerWithoutItsArmatureGoesAtOnce) {
    engine::ArmatureDataManager::shared().removeArmatureFileInfo("Effect/Bonus_Game/Bonus_Game.ExportJson");
    engine::Ref<SpecialEffectNode> banner =
        SpecialEffectNode::createWithType(kSpecialEffectNodeTypeBonusGame);
    banner->setDelegate(&m_recorder);
    m_pScene->addChild(banner, 23);
    tickSeconds(0.45f);
    EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"banner1"}));
}

TEST_F(WinEffectsTest, BigWinShot) {
    m_pUser->setWinCount(2468000);
    engine::Ref<EffectLayer> layer = EffectLayer::createWithType(kEffectTypeBigWin, &m_recorder);
    // As the machine scene places it, over its reels and darkening.
    layer->setAnchorPoint(engine::Point(0, 0));
    layer->setPosition(0, 0);
    // A plain backdrop at the bottom and a half-dark layer at 21, below the celebration at 23, so
    // the picture shows the effect over a darkened scene.
    m_pScene->addChild(engine::LayerColor::create(engine::Color4B(40, 90, 140, 255)), 0);
    m_pScene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 180)), 21);
    m_pScene->addChild(layer, 23);
    // Inside the count, which runs from 0.66 s to 2.56 s, so the picture catches the label before
    // it reaches the full win.
    tickSeconds(2.2f);
    shot("win_big.png");
}
