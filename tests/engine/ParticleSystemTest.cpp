/*
 * Runs particle systems on simulated frames and checks what they emit, where particles go, what is
 * drawn and which settings are refused. Each test starts from the `sparkles` settings, changes the
 * keys it cares about and builds a system from them. A system advances only once it hangs under
 * the scene, directly or through a batch node, and `step` moves time on. `frame` has to run before
 * the draw counters are read. The random seed is set through a static call, so tests that depend
 * on it set it first.
 */
#include "engine/runtime/ParticleSystem.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Integer.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"

#include "support/DrawingFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

using namespace engine;

namespace {

// A gravity emitter of 50 particles living 1 s, 10 a frame at most.
Dictionary* sparkles() {
    Dictionary* d = Dictionary::create();
    // Stores each number as a `Double`, even whole ones such as `emitterType`. A later `setObject`
    // with the same key replaces the value, which is how the tests vary one setting.
    auto set = [d](const char* key, double value) { d->setObject(Double::create(value), key); };
    set("maxParticles", 50);
    set("duration", 0.5);
    set("particleLifespan", 1.0);
    set("particleLifespanVariance", 0.0);
    set("angle", 90);
    set("angleVariance", 0);
    set("speed", 60);
    set("speedVariance", 0);
    set("gravityx", 0);
    set("gravityy", -30);
    set("startParticleSize", 4);
    set("finishParticleSize", 2);
    set("startColorRed", 1);
    set("startColorGreen", 0);
    set("startColorBlue", 0);
    set("startColorAlpha", 1);
    set("finishColorAlpha", 1);
    set("finishColorRed", 1);
    set("emitterType", 0);
    set("blendFuncSource", 770);
    set("blendFuncDestination", 771);
    return d;
}

class ParticleSystemTest : public testsupport::DrawingFixture {
protected:
    // Advances the director by fixed steps of 1/60 s, so frame counts convert directly to time: 30
    // frames are 0.5 s.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            director().stepFrame(1.0f / 60);
        }
    }
};

TEST_F(ParticleSystemTest, EmitsMovesAndEndsAsItsListSays) {
    ParticleSystem::setRandomSeed(7);
    ParticleSystem* system = ParticleSystem::createWithDictionary(sparkles(), "");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 50);
    // The rate follows from capacity and lifespan: 50 particles / 1.0 s = 50 a second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 50.0f);
    system->setTexture(solid("dot", 4, 4, 0xFFFFFFFFu));
    system->setPosition(32, 10);
    system->setAutoRemoveOnFinish(true);
    m_scene->addChild(system);
    step(30); // 0.5 s at 50 a second
    // One particle of tolerance leaves room for rounding when a fraction of a particle is carried
    // from frame to frame.
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 25.0, 1.0);
    // The first particle rose at 60 points a second, slowed by gravity.
    const Point first = system->particlePosition(0);
    // 60 * 0.5 - 0.5 * 30 * 0.25 = 30 - 3.75 = 26.25. The margin of 2 covers the particle's birth
    // within the first frame and movement in discrete steps.
    EXPECT_NEAR(first.y, 60 * 0.5 - 0.5 * 30 * 0.25, 2.0);
    // An angle of 90 without variance is straight up. The expected 0, not 32, also shows that the
    // position is relative to the system.
    EXPECT_NEAR(first.x, 0.0, 0.01);
    // After 30 frames the clock stands right at the duration of 0.5 s, where float rounding could
    // fall either way. Two more frames put it clearly past the end.
    step(2);
    EXPECT_FALSE(system->isActive());
    frame();
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
    EXPECT_EQ(renderer().getDrawList().size(), system->getParticleCount());
    // Gone once the last particle has lived its second.
    Ref<ParticleSystem> keep = system;
    // `keep` holds a reference, so the system can still be asked for its parent after the scene
    // lets go of it. By now 32 + 60 = 92 frames have passed, about 1.53 s, which is beyond the 0.5
    // s of emission plus 1 s of life.
    step(60);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameRun) {
    // Seeds, builds and steps a new system, then returns the x of each live particle. Both
    // variances are widened because without them the random numbers would not show in the
    // positions.
    auto run = [this]() {
        ParticleSystem::setRandomSeed(42);
        Dictionary* list = sparkles();
        list->setObject(Double::create(45), "angleVariance");
        list->setObject(Double::create(20), "speedVariance");
        ParticleSystem* system = ParticleSystem::createWithDictionary(list, "");
        m_scene->addChild(system);
        step(20);
        std::vector<float> out;
        for (std::size_t i = 0; i < system->getParticleCount(); ++i) {
            out.push_back(system->particlePosition(i).x);
        }
        // The first system must leave the scene before the second run, or it would be stepped
        // along with it and could draw from the same random sequence.
        system->removeFromParent();
        return out;
    };
    const std::vector<float> a = run();
    const std::vector<float> b = run();
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // Guards against an empty success: if variance had no effect, all x values would agree and the
    // comparison above would prove nothing.
    EXPECT_NE(a.front(), a.back());
}

TEST_F(ParticleSystemTest, BadListsAreRefusedOrClamped) {
    testsupport::LogCapture log;
    // A capacity that is zero, negative or not a number leaves nothing to build, so creation gives
    // null.
    for (double count : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        Dictionary* list = sparkles();
        list->setObject(Double::create(count), "maxParticles");
        EXPECT_EQ(ParticleSystem::createWithDictionary(list, ""), nullptr) << count;
    }
    // Other bad numbers are brought into range instead: too large a capacity drops to
    // `kMostParticles`, while a NaN speed, a negative lifespan and an infinite size become 0.
    Dictionary* huge = sparkles();
    huge->setObject(Double::create(1e12), "maxParticles");
    huge->setObject(Double::create(std::numeric_limits<double>::quiet_NaN()), "speed");
    huge->setObject(Double::create(-3), "particleLifespan");
    huge->setObject(Double::create(std::numeric_limits<double>::infinity()), "startParticleSize");
    ParticleSystem* system = ParticleSystem::createWithDictionary(huge, "");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), ParticleSystem::kMostParticles);
    EXPECT_EQ(system->getSpeed(), 0.0f);
    EXPECT_EQ(system->getLife(), 0.0f);
    EXPECT_EQ(system->getStartSize(), 0.0f);
    m_scene->addChild(system);
    // With a lifespan of zero and the largest capacity, these frames only have to complete.
    step(3);
    EXPECT_EQ(ParticleSystem::createWithDictionary(nullptr, ""), nullptr);
}

TEST_F(ParticleSystemTest, TextureFromBesideTheListOrEmbedded) {
    testsupport::TempFolder folder;
    ASSERT_TRUE(Image::createWithRgba(2, 2, std::vector<unsigned char>(16, 255), false)
                    ->saveToPng(folder.file("dot.png")));
    Dictionary* list = sparkles();
    // The name is relative, and the path checked below shows that it is resolved against the
    // folder of the list.
    list->setObject(String::create("dot.png"), "textureFileName");
    ASSERT_TRUE(PropertyList::writeDictionary(list, folder.file("fx.plist")));
    ParticleSystem* fromFile = ParticleSystem::create(folder.file("fx.plist"));
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromFile->getTexture(), nullptr);
    EXPECT_EQ(fromFile->getTexture()->getPath(), folder.file("dot.png"));

    // The same picture embedded as Base64 (not gzip'd).
    std::ifstream png(folder.file("dot.png"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string base64;
    // Packs three bytes into 24 bits and cuts them into four 6-bit digits. The first PNG bytes 89
    // 50 4E give 34, 21, 1, 14, which is "iVBO".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to `unsigned char` matters where `char` is signed: 0x89 would otherwise widen
        // to a negative number and spoil the upper bits.
        unsigned int n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        if (i + 2 < bytes.size()) {
            n |= static_cast<unsigned char>(bytes[i + 2]);
        }
        base64 += kDigits[(n >> 18) & 63];
        base64 += kDigits[(n >> 12) & 63];
        // A last group of one byte ends in "==", one of two bytes in "=".
        base64 += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        base64 += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    Dictionary* embedded = sparkles();
    // No file of this name is in the folder, so the texture can only come from the embedded data.
    embedded->setObject(String::create("embedded_dot.png"), "textureFileName");
    embedded->setObject(String::create(base64), "textureImageData");
    ParticleSystem* inline_ = ParticleSystem::createWithDictionary(embedded, folder.path());
    ASSERT_NE(inline_, nullptr);
    ASSERT_NE(inline_->getTexture(), nullptr);
    EXPECT_EQ(inline_->getTexture()->getContentSizeInPixels(), Size(2, 2));
}

TEST_F(ParticleSystemTest, BatchNodeDrawsItsSystemsInOneCall) {
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(solid("batch", 4, 4, 0xFFFFFFFFu), 500);
    ASSERT_NE(batch, nullptr);
    for (int i = 0; i < 3; ++i) {
        ParticleSystem* system = ParticleSystem::createWithDictionary(sparkles(), "");
        system->setPosition(static_cast<float>(10 + 20 * i), 20);
        batch->addChild(system, 0, i + 1);
        // Joining the batch hands its texture to the system, which was created without one.
        EXPECT_EQ(system->getTexture(), batch->getTexture());
    }
    testsupport::LogCapture log;
    // A plain node is turned away with one logged line and the three systems stay. The capture
    // starts after they were added, so their messages cannot disturb the count.
    batch->addChild(Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_EQ(log.lines().size(), 1u);
    m_scene->addChild(batch);
    step(10);
    frame();
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
    // Ten frames at 50 a second give about 8 particles for each system, so about 25 in the three
    // together.
    EXPECT_GT(renderer().getDrawList().size(), 20u);
    // Stop and reset.
    ParticleSystem* first = cast<ParticleSystem>(batch->getChildByTag(1));
    first->stopSystem();
    // Once stopped, a system emits nothing new, so its count can only stay or fall. Equality is
    // allowed because no particle is a second old yet.
    const std::size_t left = first->getParticleCount();
    step(1);
    EXPECT_LE(first->getParticleCount(), left);
    // A reset drops the living particles at once and starts emission again; the count is read
    // before another step can add any.
    first->resetSystem();
    EXPECT_TRUE(first->isActive());
    EXPECT_EQ(first->getParticleCount(), 0u);
}

} // namespace
