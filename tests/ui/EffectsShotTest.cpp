// A frame of the toolkit's effects as a player sees them: a coin icon with the shine band half
// way across it, and a shower of sparks from the particle factory in mid-flight. Written to
// shots/effects.png under the build folder for a look.
#include "ui/ParticleUtil.h"
#include "ui/ShineAction.h"

#include "EffectsStage.h"
#include "support/ShotFile.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/LayerGradient.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/TextureCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

const int kWidth = 320;
const int kHeight = 200;

// A gold coin of the given diameter: a darker rim, a lighter face and a raised centre disc.
Image* coinPicture(int size) {
    std::vector<unsigned char> rgba;
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float shade = d > 0.86f ? 0.7f : (d > 0.55f ? 0.95f : (d > 0.5f ? 0.75f : 0.9f));
            shade *= 1.0f - 0.25f * (y / static_cast<float>(size));
            const unsigned char alpha = d <= 1.0f ? 255 : 0;
            const auto c = [&](float v) {
                return static_cast<unsigned char>(alpha ? std::min(v * shade, 1.0f) * 255 : 0);
            };
            rgba.insert(rgba.end(), {c(1.0f), c(0.78f), c(0.2f), alpha});
        }
    }
    return Image::createWithRgba(size, size, std::move(rgba), false);
}

// A soft round spark.
Image* sparkPicture(int size) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
            const unsigned char a = static_cast<unsigned char>(std::max(0.0f, 1.0f - d) * 255);
            rgba.insert(rgba.end(), {255, 255, 255, a});
        }
    }
    return Image::createWithRgba(size, size, std::move(rgba), false);
}

const char* const kShowerList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><real>160</real><key>duration</key><real>-1</real>
<key>emitterType</key><real>0</real><key>angle</key><real>90</real><key>angleVariance</key><real>22</real>
<key>speed</key><real>150</real><key>speedVariance</key><real>30</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-160</real>
<key>particleLifespan</key><real>1.4</real><key>particleLifespanVariance</key><real>0.3</real>
<key>sourcePositionVariancex</key><real>10</real><key>sourcePositionVariancey</key><real>2</real>
<key>startParticleSize</key><real>14</real><key>startParticleSizeVariance</key><real>4</real>
<key>finishParticleSize</key><real>4</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.85</real><key>startColorBlue</key><real>0.3</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.4</real><key>finishColorBlue</key><real>0.1</real><key>finishColorAlpha</key><real>0.2</real>
<key>blendFuncSource</key><real>770</real><key>blendFuncDestination</key><real>1</real>
<key>textureFileName</key><string>shot_spark.png</string>
</dict></plist>
)";

class EffectsShotTest : public effectsstage::StageTest {
protected:
    void SetUp() override { m_view = testsupport::startDrawing(kWidth, kHeight); }
    void TearDown() override {
        StageTest::TearDown();
        TextureCache::shared().removeAllTextures();
    }
    effectsstage::ResourceFolder m_folder;
};

TEST_F(EffectsShotTest, ShiningCoinAndSparksInMidFlight) {
    std::filesystem::create_directories(m_folder.path() + "Particles");
    ASSERT_TRUE(sparkPicture(32)->saveToPng(m_folder.file("Particles/shot_spark.png")));
    std::ofstream(m_folder.file("Particles/coin_rain.plist")) << kShowerList;

    Scene* scene = Scene::create();
    scene->addChild(LayerGradient::create(Color4B(30, 20, 70, 255), Color4B(8, 6, 20, 255)));
    Sprite* coin = Sprite::createWithTexture(TextureCache::shared().addImage(coinPicture(96), "shot:coin"));
    coin->setPosition(80, 100);
    scene->addChild(coin);
    // A narrow warm-white band (clear at its edges), a sweep of 1 s after a pause of 0.35 s.
    ShineAction* shine = ShineAction::create(1.0f, Color4B(255, 255, 255, 0), Color4B(255, 250, 220, 230),
                                             Color4B(255, 255, 255, 0), Vertex3F(0.35f, 0.5f, 0.65f));
    coin->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.35f), shine})));
    ParticleSystem::setRandomSeed(3);
    ParticleSystem* sparks = ParticleUtil::createWithParticleType(kParticleTypeCoinRain);
    ASSERT_NE(sparks, nullptr);
    ASSERT_NE(sparks->getTexture(), nullptr);
    sparks->setPosition(230, 30);
    scene->addChild(sparks);
    Director::shared().runWithScene(scene);
    // 0.8 s: the sparks are up in the air and the band is 45 % through its sweep.
    for (int i = 0; i < 48; ++i) {
        Director::shared().stepFrame(1.0f / 60.0f);
    }
    Ref<Image> frame = Renderer::shared().readPixels();
    ASSERT_TRUE(frame);
    EXPECT_FALSE(testsupport::saveShot(frame, "effects.png").empty());

    const auto red = [&](int x, int y) { return static_cast<int>(frame->pixelAt(x, kHeight - 1 - y) >> 24); };
    const auto blue = [&](int x, int y) {
        return static_cast<int>((frame->pixelAt(x, kHeight - 1 - y) >> 8) & 0xFF);
    };
    // The band at 45 %: in node points the offset is 0.45 x 192 - 96 = -9.6, brightest where
    // g = 0.5, at mid-height x = offset + 48 = 38.4 (frame x 70). Past g = 0.65 (node x 67),
    // the plain face.
    EXPECT_GT(blue(70, 100) - blue(110, 100), 100);
    EXPECT_GT(red(70, 100), 240);
    // Sparks above the emitter, well off the ground, none on the coin's side.
    int above = 0;
    for (int y = 80; y < 190; y += 2) {
        for (int x = 160; x < 310; x += 2) {
            above += red(x, y) > 120 ? 1 : 0;
        }
    }
    EXPECT_GT(above, 20);
    EXPECT_GT(sparks->getParticleCount(), 40u);
}

} // namespace
