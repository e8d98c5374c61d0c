// Shakes inside their ring, frame animations built once by name, and particle systems made
// by type from lists read once.
#include "ui/AnimationUtil.h"
#include "ui/ParticleUtil.h"
#include "ui/ShakeAction.h"

#include "EffectsStage.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/String.h"
#include "engine/runtime/Animation.h"
#include "engine/runtime/AnimationCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/Texture2D.h"
#include "engine/runtime/TextureCache.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {

// Runs shakes, frame animations and particle systems on a live 480 x 800 stage. Set-up starts a
// scene; the tests add their nodes to it and move time on with step(), then compare positions,
// frame counts or particle counts with worked-out values. Each step also drains the autorelease
// pool, so an object needed across frames must be held by the scene, a cache or a Ref. Particle
// lists are written into a temporary folder that is searched first, which lets a test add or take
// away a list between two requests.
class EffectActionsTest : public effectsstage::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Comes after the base set-up, which hands the director its view and resets it.
        scene = runScene();
    }
    // A particle list under the temporary folder's "Particles/".
    void writeList(const std::string& name, int maxParticles) {
        // Does nothing when the folder is already there, so one test can write several lists.
        std::filesystem::create_directories(m_folder.path() + "Particles");
        // The stream closes when the method returns, so the whole list is on disk before the
        // factory looks for it.
        std::ofstream out(m_folder.file("Particles/" + name));
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            << "<key>maxParticles</key><real>" << maxParticles << "</real>"
            << "<key>duration</key><real>-1</real><key>particleLifespan</key><real>1</real>"
            << "<key>speed</key><real>50</real><key>angle</key><real>90</real>"
            << "<key>startParticleSize</key><real>8</real>"
            << "<key>textureFileName</key><string>spark.png</string></dict></plist>\n";
    }
    void removeList(const std::string& name) { std::remove(m_folder.file("Particles/" + name).c_str()); }

    Scene* scene = nullptr;
    // Built with the fixture, before SetUp, and destroyed after TearDown: the folder is on the
    // search paths for the whole test, and the shared objects are made anew at both ends.
    effectsstage::ResourceFolder m_folder;
};

// Recomputes the two radii for every frame and checks that the node's distance from its start lies
// between them. A fixed ring is the case where both radii keep their first value.
TEST_F(EffectActionsTest, RingShakeStaysBetweenItsRadiiAndEndsWhereItStarted) {
    // A fixed seed, so that offsets drawn from std::rand are the same on every run.
    std::srand(5);
    struct Case {
        const char* name;
        Ref<ShakeAction> action; // kept: each frame drains the autorelease pool
        // The two radii at the start (0) and at the end (1) of the shake; in between they are
        // taken to change evenly with time.
        float first0, first1, second0, second1;
    };
    const Case cases[] = {
        {"ring", ShakeAction::create(2.0f, 6.0f, 2.0f), 6, 6, 2, 2},
        {"dynamic ring", ShakeAction::create(2.0f, 10.0f, 1.0f, 4.0f, 0.0f), 10, 1, 4, 0},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setPosition(100, 200);
        scene->addChild(node);
        node->runAction(c.action);
        // Both start beyond what a shake can reach (the largest radius is 10), so the first frame
        // replaces them.
        float nearest = 100, farthest = 0;
        // Stops at frame 119: the 120th, at 2 s, ends the shake and puts the node back at distance
        // 0, inside the ring's inner radius of 2.
        for (int frame = 1; frame < 120; ++frame) {
            step();
            const float t = frame / 120.0f;
            // For the dynamic ring at frame 60, t is 0.5: first is 10 + 0.5 x (1 - 10) = 5.5 and
            // second is 4 + 0.5 x (0 - 4) = 2, so the distance must be from 2 to 5.5.
            const float first = c.first0 + t * (c.first1 - c.first0);
            const float second = c.second0 + t * (c.second1 - c.second0);
            const float d = std::hypot(node->getPositionX() - 100, node->getPositionY() - 200);
            // The small margin allows for float rounding in both the action and this sum.
            ASSERT_GE(d, std::min(first, second) - 1e-3f) << c.name << " frame " << frame;
            ASSERT_LE(d, std::max(first, second) + 1e-3f) << c.name << " frame " << frame;
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        }
        // The whole ring is used, not one radius.
        EXPECT_GT(farthest - nearest, 1.0f) << c.name;
        // Frame 120, the last of the shake.
        step();
        EXPECT_EQ(node->getPosition(), Point(100, 200)) << c.name;
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name;
    }
    // Copies and reverses are the same kind of shake.
    Ref<ShakeAction> ring = ShakeAction::create(1.5f, 6.0f, 2.0f);
    Ref<ShakeAction> dynamic = ShakeAction::create(1.0f, 1, 2, 3, 4);
    EXPECT_EQ(ring->clone()->getKind(), ShakeAction::kRing);
    EXPECT_EQ(ring->reverse()->getKind(), ShakeAction::kRing);
    EXPECT_FLOAT_EQ(ring->reverse()->getDuration(), 1.5f);
    EXPECT_EQ(dynamic->clone()->getKind(), ShakeAction::kDynamicRing);
}

TEST_F(EffectActionsTest, FrameAnimationsAreBuiltOnceFromNumberedFrames) {
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    Texture2D* texture = TextureCache::shared().addImage(
        Image::createWithRgba(4, 4, std::vector<unsigned char>(64, 255), false), "anim:page");
    // Gives "coinspin01" to "coinspin08" with two digits, but "glow1" to "glow3" with one, to
    // cover both ways of numbering.
    for (int i = 1; i <= 8; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "coinspin%02d.png", i);
        frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 4, 4)), name);
        std::snprintf(name, sizeof name, "glow%d.png", i);
        if (i <= 3) {
            frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 4, 4)), name);
        }
    }
    // There is no "glow4", so this frame lies behind a gap; the count of 3 below shows that the
    // search stops there instead of skipping it.
    frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 4, 4)), "glow5.png");

    Animation* spin = AnimationUtil::createAnimationWithFameName("coinspin", 0.05f, true);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->getFrames().size(), 8u);
    EXPECT_FLOAT_EQ(spin->getDelayPerUnit(), 0.05f);
    EXPECT_EQ(AnimationCache::shared().animationByName("coinspin_animationKey"), spin);
    // Served from the cache: the frames are not looked at again.
    frames.removeSpriteFrameByName("coinspin01.png");
    // A cached animation comes back as it is: the 0.2 asked for here does not replace its delay of
    // 0.05.
    EXPECT_EQ(AnimationUtil::createAnimationWithFameName("coinspin", 0.2f, true), spin);

    // Single digits, up to the first missing number.
    Animation* glow = AnimationUtil::createAnimationWithFameName("glow", 0.1f, false);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getFrames().size(), 3u);
    // No first frame: nothing is made or cached.
    EXPECT_EQ(AnimationUtil::createAnimationWithFameName("glow", 0.1f, true), glow);
    EXPECT_EQ(AnimationUtil::createAnimationWithFameName("nothing", 0.1f, true), nullptr);
    EXPECT_EQ(AnimationCache::shared().animationByName("nothing_animationKey"), nullptr);

    AnimationUtil::unloadAnimation("coinspin");
    EXPECT_EQ(AnimationCache::shared().animationByName("coinspin_animationKey"), nullptr);
    // Once unloaded, the animation has to be built from the frames again, and that fails because
    // "coinspin01.png" was removed above, although 02 to 08 are still there.
    EXPECT_EQ(AnimationUtil::createAnimationWithFameName("coinspin", 0.05f, true), nullptr);
    AnimationUtil::unloadAnimation("glow");
    // The frame cache is shared, so it is emptied for the tests that follow.
    frames.removeSpriteFrames();
}

TEST_F(EffectActionsTest, ParticleTypesNameTheirListsAndOthersNameNone) {
    ParticleUtil* util = ParticleUtil::lazyInit();
    EXPECT_EQ(ParticleUtil::lazyInit(), util);
    struct Case {
        int type;
        const char* file;
    };
    const Case cases[] = {{1, "Particles/coin_upsidedown.plist"},
                          {5, "Particles/explode.plist"},
                          {11, "Particles/ClaimVideoBonus.plist"},
                          {14, "Particles/spray.plist"},
                          {15, "Particles/cohesion.plist"}};
    for (const Case& c : cases) {
        // Must stop the test on null, since the next line goes through the pointer.
        ASSERT_NE(util->getPlistFile(c.type), nullptr) << c.type;
        EXPECT_EQ(util->getPlistFile(c.type)->getString(), c.file);
    }
    // The values just outside the range 1 to 15, and a negative one.
    for (int type : {0, 16, -1}) {
        EXPECT_EQ(util->getPlistFile(type), nullptr) << type;
        EXPECT_EQ(util->getPlistData(type), nullptr) << type;
        EXPECT_EQ(ParticleUtil::createWithParticleType(type), nullptr) << type;
    }
}

TEST_F(EffectActionsTest, EachListIsReadOnceAndEveryRequestGetsItsOwnSystem) {
    writeList("explode.plist", 40);
    ParticleSystem* first = ParticleUtil::createWithParticleType(kParticleTypeExplode);
    // Gone from the disk: the kept list serves the next requests.
    removeList("explode.plist");
    // Held by a Ref because 30 frames pass before it joins the scene; the first system is added
    // before any step.
    Ref<ParticleSystem> second = ParticleUtil::createWithParticleType(kParticleTypeExplode);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second.get());
    EXPECT_EQ(first->getTotalParticles(), 40);
    EXPECT_EQ(second->getTotalParticles(), 40);
    // Both run at once, each with its own particles.
    scene->addChild(first);
    step(30);
    scene->addChild(second);
    step(5);
    // By now the first has run 35 frames and the second 5. Both are short of the 1 s a particle
    // lives, so none has died and the longer run must show more.
    EXPECT_GT(first->getParticleCount(), second->getParticleCount());
}

TEST_F(EffectActionsTest, MissingOrRefusedListsGiveNullOrAQuietSystemNeverACrash) {
    {
        // The inner block ends this capture before the next one starts, so the later check sees
        // only what the refused list logs.
        testsupport::LogCapture log;
        // Missing: null on every request, and no failure is kept.
        EXPECT_EQ(ParticleUtil::createWithParticleType(kParticleTypeSpray), nullptr);
        EXPECT_EQ(ParticleUtil::createWithParticleType(kParticleTypeSpray), nullptr);
        // Written between two requests for the same type: had the earlier failure been remembered,
        // the next call would still give null.
        writeList("spray.plist", 10);
        EXPECT_NE(ParticleUtil::createWithParticleType(kParticleTypeSpray), nullptr);

        // Not a property list at all.
        std::ofstream(m_folder.file("Particles/comet.plist")) << "not a list";
        EXPECT_EQ(ParticleUtil::createWithParticleType(kParticleTypeComet), nullptr);
    }
    // A list the engine refuses (no particles) still gives a system; it emits nothing and
    // lives in a scene like any other.
    writeList("firework.plist", 0);
    testsupport::LogCapture log;
    ParticleSystem* refused = ParticleUtil::createWithParticleType(kParticleTypeFirework);
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(log.lines().empty());
    scene->addChild(refused);
    step(60);
    EXPECT_EQ(refused->getParticleCount(), 0u);
    EXPECT_FALSE(refused->isActive());
    refused->removeFromParent();
    // One more frame after the removal, to show that the scene runs on without the system.
    step();
}

} // namespace
