// The effect programs drawn for real: what each computes, the shine band swept by its action
// against the band's own formula, the program given back when a shine stops, and every
// program rebuilt after a loss of the GL context drawing the same pixels.
#include "ui/ShaderEffects.h"
#include "ui/ShineAction.h"

#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/GLProgram.h"
#include "engine/runtime/GLProgramCache.h"
#include "engine/runtime/Sprite.h"

#include "support/DrawingFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Renders sprites with each effect program and compares the pixels read back with values worked
// out on the CPU. Effect parameters are set through static ShaderEffects calls and the program is
// then given to the sprite, so the parameters belong to the effect and not to one sprite. Programs
// live in the shared GLProgramCache; tests that need a fresh build or a failing one first evict
// the key. Time moves only through stepFrame(), while draw() renders and reads back without
// advancing it, which keeps comparisons repeatable.
const char* const kKeys[] = {ShaderEffects::kShaderFlash,  ShaderEffects::kShaderBlur,
                             ShaderEffects::kShaderLaser,  ShaderEffects::kShaderLighting,
                             ShaderEffects::kShaderMatrix, ShaderEffects::kShaderShine};

// Index 0 is red and 3 is alpha, with red in the top byte: channel(0x806040FF, 1) shifts by 16 and
// gives 0x60.
int channel(unsigned int rgba, int index) {
    return static_cast<int>((rgba >> (24 - 8 * index)) & 0xFF);
}

// The shine band's colour added to a base channel at node point p, as the program computes it.
float shineAdded(float w, float h, float t, float px, float py, const Color4B (&colors)[3],
                 const Vertex3F& at, int index) {
    const float width = h; // |P2.x - P1.x| with P1 (0, h), P2 (h, 0)
    // Carries the band from -h at t 0 to w at t 1. For a 100 x 40 sprite the offset is -40, then
    // 30 at t 0.5, then 100.
    const float offset = t * (width + w) - width;
    // For py between 0 and h, g can lie in 0 to 1 only while px is between offset - h and offset +
    // 2h; beyond that nothing is added.
    if (px < offset - width || px > h + offset + width || py < 0 || py > h) {
        return 0.0f;
    }
    // Position along the line from P1 to P2, both moved right by offset: 0 at P1, 1 at P2. With h
    // 40, offset 30 and the point (50, 20) it is (800 + 800) / 3200 = 0.5.
    const float g = (h * (px - offset) - h * (py - h)) / (2 * h * h);
    auto part = [&](const Color4B& c, int i) {
        const Byte v[4] = {c.r, c.g, c.b, c.a};
        return v[i] / 255.0f;
    };
    float mix = 0, alpha = 0, value = 0;
    // Blends from the first colour to the second. at.x must be below at.y, or the division is by
    // zero when g meets both; g equal to at.y gives the second colour in full.
    if (g >= at.x && g <= at.y) {
        mix = (g - at.x) / (at.y - at.x);
        value = part(colors[0], index) + (part(colors[1], index) - part(colors[0], index)) * mix;
        alpha = part(colors[0], 3) + (part(colors[1], 3) - part(colors[0], 3)) * mix;
    } else if (g > at.y && g <= at.z) {
        mix = (g - at.y) / (at.z - at.y);
        value = part(colors[1], index) + (part(colors[2], index) - part(colors[1], index)) * mix;
        alpha = part(colors[1], 3) + (part(colors[2], 3) - part(colors[1], 3)) * mix;
    }
    // The colour is weighted by its alpha before it is added. Outside at.x to at.z both are still
    // 0, so the result is 0.
    return alpha * value;
}

class ShaderEffectsTest : public testsupport::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        // The scene runs from the first frame on.
        director().stepFrame(1.0f / 60.0f);
    }
    // Centred on (32, 32): a 32 x 16 sprite covers x 16 to 47 and y 24 to 39. The scene owns it
    // once it is added.
    Sprite* sprite(const std::string& key, int w, int h, unsigned int rgba) {
        Sprite* s = Sprite::createWithTexture(solid(key, w, h, rgba));
        s->setPosition(32, 32);
        m_scene->addChild(s);
        return s;
    }
    // Draws the running scene without moving time (the laser reads it).
    std::vector<unsigned int> draw() {
        // Goes straight to the renderer, since stepFrame() would advance the actions and the
        // clock. m_frame is replaced too, so pixel() reads this drawing afterwards.
        renderer().drawScene(director().getRunningScene());
        m_frame = renderer().readPixels();
        std::vector<unsigned int> all;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                all.push_back(pixel(x, y));
            }
        }
        return all;
    }
    // Storing null under a key evicts its program, so the next programForKey() has to build it
    // again.
    static void forgetPrograms() {
        for (const char* key : kKeys) {
            GLProgramCache::shared().addProgram(nullptr, key);
        }
    }
};

TEST_F(ShaderEffectsTest, EachProgramIsBuiltOnceUnderItsKeyWithoutDriverComplaints) {
    // The cache is shared by the tests, and a program left by an earlier one would hide a failing
    // build here.
    forgetPrograms();
    testsupport::LogCapture log;
    for (const char* key : kKeys) {
        GLProgram* first = ShaderEffects::programForKey(key);
        ASSERT_NE(first, nullptr) << key;
        EXPECT_TRUE(first->isLinked()) << key;
        // The same pointer on a second request shows that the program came from the cache and was
        // not built again.
        EXPECT_EQ(ShaderEffects::programForKey(key), first) << key;
        EXPECT_EQ(GLProgramCache::shared().programForKey(key), first) << key;
    }
    // The message is evaluated only when the check fails, so lines()[0] is not read from an empty
    // log.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    // Another key builds nothing.
    EXPECT_EQ(ShaderEffects::programForKey("kCCShader_other"), nullptr);
    EXPECT_EQ(GLProgramCache::shared().programForKey("kCCShader_other"), nullptr);
    // Passes if the call returns: reloading an unknown key must be harmless.
    ShaderEffects::reloadCustomShader("kCCShader_other");
}

TEST_F(ShaderEffectsTest, EveryProgramChangesPixelsAsItsParametersSay) {
    Sprite* s = sprite("effects:base", 32, 16, 0x806040FFu);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*set)();
        const char* key;
        int red, green, blue;
    };
    // 38.27 + 56.35 + 7.30 = 101.92, which rounds to 102.
    const int gray = static_cast<int>(std::lround(0.299 * 0x80 + 0.587 * 0x60 + 0.114 * 0x40));
    // Worked from the base 128, 96, 64. Half a blue flash gives 64, 48 and (64 + 255) / 2 = 159.
    // Lighting multiplies by the first colour and adds the second: red 128 * 128 / 255 = 64, blue
    // 64 + 128 = 192. The blur gives 99, 94 and 62.
    const Case cases[] = {
        {"flash", [] { ShaderEffects::setFlash(1, 1, 1, 1); }, ShaderEffects::kShaderFlash, 255, 255, 255},
        {"half flash", [] { ShaderEffects::setFlash(0, 0, 1, 0.5f); }, ShaderEffects::kShaderFlash, 64, 48,
         (0x40 + 255) / 2},
        {"lighting", [] { ShaderEffects::setLighting(Color4B(128, 255, 255, 255), Color3B(0, 0, 128)); },
         ShaderEffects::kShaderLighting, 64, 0x60, 0x40 + 128},
        {"gray", [] { ShaderEffects::setGray(); }, ShaderEffects::kShaderMatrix, gray, gray, gray},
        // A blur of one colour keeps it (the weights sum to 0.98), less what is subtracted.
        {"blur", [] { ShaderEffects::setBlur(Size(32, 16), Size(2, 0), Color4F(0.1f, 0, 0, 0)); },
         ShaderEffects::kShaderBlur, static_cast<int>(0x80 * 0.98 - 25.5), static_cast<int>(0x60 * 0.98),
         static_cast<int>(0x40 * 0.98)},
    };
    for (const Case& c : cases) {
        c.set();
        s->setShaderProgram(ShaderEffects::programForKey(c.key));
        draw();
        const unsigned int p = pixel(32, 32);
        // The tolerance of 2 absorbs rounding in the shader and in the expected integers.
        EXPECT_NEAR(channel(p, 0), c.red, 2) << c.name;
        EXPECT_NEAR(channel(p, 1), c.green, 2) << c.name;
        EXPECT_NEAR(channel(p, 2), c.blue, 2) << c.name;
    }
    // The laser: full red on the middle line, fading to the sides, whatever the texture.
    s->setShaderProgram(ShaderEffects::programForKey(ShaderEffects::kShaderLaser));
    draw();
    EXPECT_EQ(channel(pixel(32, 32), 0), 255);
    // x 17 is the second pixel column of the sprite, close to its left edge.
    EXPECT_LT(channel(pixel(17, 32), 0), 0x40);
}

TEST_F(ShaderEffectsTest, ShineBandCrossesTheSpriteAsItsFormulaSays) {
    // A 100 x 40 sprite drawn at half size: node points are twice the frame's pixels.
    Sprite* s = sprite("effects:coin", 100, 40, 0x303030FFu);
    // The sprite now covers 50 x 20 pixels, from (7, 22) to (57, 42).
    s->setScale(0.5f);
    const Color4B colors[3] = {Color4B(255, 255, 255, 0), Color4B(255, 240, 160, 255),
                               Color4B(255, 255, 255, 0)};
    // The outer colours are transparent, so the band fades in from g 0 to its brightest at 0.5 and
    // out again at 1.
    const Vertex3F at(0.0f, 0.5f, 1.0f);
    ShineAction* shine = ShineAction::create(1.0f, colors[0], colors[1], colors[2], at);
    s->runAction(shine);
    // The shine program is on the sprite as soon as the action runs, before a frame is stepped;
    // the first stop, at 0 frames, depends on this.
    EXPECT_EQ(s->getShaderProgram(), ShaderEffects::programForKey(ShaderEffects::kShaderShine));

    int frames = 0;
    // The last stop is 59 and not 60, because the action ends after one second and takes its
    // program off the sprite.
    for (int stop : {0, 15, 30, 45, 59}) {
        for (; frames < stop; ++frames) {
            director().stepFrame(1.0f / 60.0f);
        }
        // Time counts from the first frame after runAction(), so that frame must already move the
        // band by 1/60.
        const float t = frames / 60.0f;
        draw();
        int lit = 0;
        for (int y = 23; y < 42; y += 3) {
            for (int x = 8; x < 57; x += 2) {
                // From the pixel's centre to node points: subtract the sprite's corner (7, 22) and
                // double. Pixel (8, 23) is the point (3, 3).
                const float px = (x + 0.5f - 7.0f) * 2.0f;
                const float py = (y + 0.5f - 22.0f) * 2.0f;
                for (int i = 0; i < 3; ++i) {
                    const float expected =
                        std::min(0x30 / 255.0f + shineAdded(100, 40, t, px, py, colors, at, i), 1.0f);
                    // The expected sum is cut at 1, as a colour channel is when it is stored. The
                    // tolerance of 3 covers rounding and interpolation.
                    EXPECT_NEAR(channel(pixel(x, y), i), expected * 255.0f, 3.0f)
                        << "t " << t << " at " << px << "," << py;
                }
                // 0x40 lies above the sprite's own 0x30, so only samples that the band brightens
                // are counted.
                lit += channel(pixel(x, y), 0) > 0x40 ? 1 : 0;
            }
        }
        // At t 0.5 the band is over the middle of the sprite. Without this count, a program and a
        // formula that both added nothing would agree.
        if (stop == 30) {
            EXPECT_GT(lit, 20);
        }
    }
    // At the start the band's bright middle lies left of the sprite, at the end right of it:
    // only its fading edges touch the sprite then.
    for (float t : {0.0f, 1.0f}) {
        // These values come from the formula alone. At t 0 the highest is at x 0, where g is 0.75;
        // at t 1 it is at x 100, where g is 0.25. Both are half way along a fade, which gives 0.5.
        for (float x = 0; x <= 100; x += 1) {
            EXPECT_LE(shineAdded(100, 40, t, x, 20, colors, at, 0), 0.5f) << t << " " << x;
        }
    }
    EXPECT_FLOAT_EQ(shineAdded(100, 40, 0.5f, 50, 20, colors, at, 0), 1.0f);
}

TEST_F(ShaderEffectsTest, ShineGivesTheSpriteItsProgramBackOnceWhenItStops) {
    Sprite* s = sprite("effects:plain", 32, 16, 0x404040FFu);
    // The flash program stands in for one the sprite had before the shine, distinct from both the
    // default and the shine program.
    GLProgram* own = ShaderEffects::programForKey(ShaderEffects::kShaderFlash);
    GLProgram* shineProgram = ShaderEffects::programForKey(ShaderEffects::kShaderShine);
    const Color4B white(255, 255, 255, 255);
    struct Case {
        const char* name;
        GLProgram* before;
        int frames; // -1: stopped half way
        bool repeated;
    };
    // A shine of 0.5 seconds takes 30 frames, so 40 run past its end, and three repeats need 90.
    // In the repeated case a restart must not take the shine program for the sprite's own, or the
    // end would leave it on.
    const Case cases[] = {
        {"ends", own, 40, false},
        {"stopped early", own, -1, false},
        {"default program", nullptr, 40, false},
        {"repeated three times", own, 3 * 30 + 2, true},
    };
    for (const Case& c : cases) {
        s->setShaderProgram(c.before);
        ShineAction* shine = ShineAction::create(0.5f, white, white, white, Vertex3F(0, 0.5f, 1));
        // The cast gives both branches a common type, as Repeat* and ShineAction* do not convert
        // to each other.
        Action* action = c.repeated ? static_cast<Action*>(Repeat::create(shine, 3)) : shine;
        s->runAction(action);
        director().stepFrame(1.0f / 60.0f);
        EXPECT_EQ(s->getShaderProgram(), shineProgram) << c.name;
        // Ten frames are a third of the shine, so stopAction() ends it while its program is still
        // on the sprite.
        if (c.frames < 0) {
            for (int i = 0; i < 10; ++i) {
                director().stepFrame(1.0f / 60.0f);
            }
            s->stopAction(action);
        } else {
            for (int i = 0; i < c.frames; ++i) {
                director().stepFrame(1.0f / 60.0f);
            }
        }
        EXPECT_EQ(s->numberOfRunningActions(), 0u) << c.name;
        // In the default case this is null: the shine must restore the absence of a program too.
        EXPECT_EQ(s->getShaderProgram(), c.before) << c.name;
    }
    // Copies and reverses sweep the same way with the same colours.
    ShineAction* shine =
        ShineAction::create(0.5f, white, Color4B(1, 2, 3, 4), white, Vertex3F(0.1f, 0.2f, 0.3f));
    for (ShineAction* other : {shine->clone(), shine->reverse()}) {
        EXPECT_FLOAT_EQ(other->getDuration(), 0.5f);
        EXPECT_EQ(other->getColor2(), Color4B(1, 2, 3, 4));
        EXPECT_FLOAT_EQ(other->getGradientPositions().z, 0.3f);
    }
}

TEST_F(ShaderEffectsTest, ShineThatCannotBuildItsProgramLeavesTheSpriteAlone) {
    Sprite* s = sprite("effects:alone", 32, 16, 0x404040FFu);
    // Held by a Ref so that the pointer compared at the end stays valid whatever the sprite or the
    // cache does with the program.
    Ref<GLProgram> own = ShaderEffects::programForKey(ShaderEffects::kShaderFlash);
    s->setShaderProgram(own);
    // With the shine program still cached, the action would find it and no build would be tried.
    GLProgramCache::shared().addProgram(nullptr, ShaderEffects::kShaderShine);
    // No GL context: the program cannot be compiled.
    renderer().loseContext();
    {
        testsupport::LogCapture log;
        const Color4B white(255, 255, 255, 255);
        s->runAction(ShineAction::create(0.2f, white, white, white, Vertex3F(0, 0.5f, 1)));
        // 0.2 seconds are 12 frames, so the action starts, fails to get a program, runs its length
        // and ends within these 20.
        for (int i = 0; i < 20; ++i) {
            director().stepFrame(1.0f / 60.0f);
        }
        EXPECT_FALSE(log.lines().empty());
    }
    EXPECT_EQ(s->getShaderProgram(), own.get());
    // The failed build must not be cached, or later requests would get an unusable program.
    EXPECT_EQ(GLProgramCache::shared().programForKey(ShaderEffects::kShaderShine), nullptr);
    // The context is brought back here, as the renderer is shared; the key then builds again on
    // request, which shows that the failure was not remembered.
    ASSERT_TRUE(renderer().init(kWidth, kHeight));
    ShaderEffects::reloadAllCustomShader();
    EXPECT_NE(ShaderEffects::programForKey(ShaderEffects::kShaderShine), nullptr);
}

TEST_F(ShaderEffectsTest, EveryProgramDrawsTheSamePixelsAfterTheContextIsRebuilt) {
    // Makes the programs in the cache exactly those this test asks for below.
    forgetPrograms();
    struct Case {
        const char* key;
        void (*set)();
    };
    const Case cases[] = {
        {ShaderEffects::kShaderFlash, [] { ShaderEffects::setFlash(0.2f, 0.9f, 0.4f, 0.6f); }},
        {ShaderEffects::kShaderBlur,
         [] { ShaderEffects::setBlur(Size(24, 24), Size(3, 1), Color4F(0, 0.1f, 0, 0)); }},
        {ShaderEffects::kShaderLaser, [] {}},
        {ShaderEffects::kShaderLighting,
         [] { ShaderEffects::setLighting(Color4B(200, 100, 255, 255), Color3B(10, 60, 0)); }},
        {ShaderEffects::kShaderMatrix, [] { ShaderEffects::setGray(); }},
        {ShaderEffects::kShaderShine,
         [] {
             // The end points have the form (0, h) and (h, 0) with h 24. For a sprite 24 wide, t
             // 0.5 gives offset 0.5 * 48 - 24 = 0.
             ShaderEffects::setShine(24, Point(0, 24), Point(24, 0), Color4B(255, 0, 0, 0),
                                     Color4B(255, 255, 0, 255), Color4B(0, 0, 255, 128),
                                     Vertex3F(0.1f, 0.4f, 0.9f), 0.5f);
         }},
    };
    // A picture with an edge, so the blur has something to smear.
    std::vector<unsigned char> bytes;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // The left half is (40, 215, 90) and the right half (220, 35, 90), so the edge shows
            // in red and in green.
            const unsigned char v = x < 12 ? 40 : 220;
            bytes.insert(bytes.end(), {v, static_cast<unsigned char>(255 - v), 90, 255});
        }
    }
    Texture2D* edge =
        TextureCache::shared().addImage(Image::createWithRgba(24, 24, bytes, false), "effects:edge");
    std::vector<Sprite*> sprites;
    for (std::size_t i = 0; i < 6; ++i) {
        // Each effect appears once in the table, so setting the next one's parameters leaves the
        // earlier sprites' effects alone until they are all drawn together.
        cases[i].set();
        Sprite* s = Sprite::createWithTexture(edge);
        // Three columns at x 12, 32 and 52 in two rows at y 16 and 48. The sprites are 24 wide and
        // 20 apart, so neighbours in a row overlap by 4 pixels and the drawing order matters
        // there.
        s->setPosition(12.0f + 20.0f * (i % 3), 16.0f + 32.0f * (i / 3));
        s->setShaderProgram(ShaderEffects::programForKey(cases[i].key));
        m_scene->addChild(s);
        sprites.push_back(s);
    }
    const std::vector<unsigned int> before = draw();
    // Only what was loaded is rebuilt.
    GLProgramCache::shared().addProgram(nullptr, ShaderEffects::kShaderLaser);
    // Index 2 is the laser in the table above. Its sprite leaves the scene because its program is
    // no longer in the cache and the reload will pass it over.
    sprites[2]->removeFromParent();
    renderer().loseContext();
    ASSERT_TRUE(renderer().init(kWidth, kHeight));
    // Needs the new context, so it follows init(). The parameters are not set again: the rebuilt
    // programs must draw with the values given before the loss.
    ShaderEffects::reloadAllCustomShader();
    EXPECT_EQ(GLProgramCache::shared().programForKey(ShaderEffects::kShaderLaser), nullptr);
    // Added last, it is drawn over its left neighbour, sprite 1, just as before, so the strip they
    // share keeps its pixels.
    m_scene->addChild(sprites[2]);
    sprites[2]->setShaderProgram(ShaderEffects::programForKey(ShaderEffects::kShaderLaser));
    for (std::size_t i = 0; i < 6; ++i) {
        // Only the laser's sprite was given a program again. For the other five, being linked
        // means that the reload rebuilt the programs they already use.
        EXPECT_TRUE(sprites[i]->getShaderProgram()->isLinked()) << cases[i].key;
    }
    // No frame was stepped since the first drawing, so the laser sees the same time in both.
    const std::vector<unsigned int> after = draw();
    ASSERT_EQ(before.size(), after.size());
    int differ = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        differ += before[i] != after[i] ? 1 : 0;
    }
    EXPECT_EQ(differ, 0);
    // And the drawing is not empty: each sprite left its mark.
    EXPECT_GT(std::count_if(before.begin(), before.end(), [](unsigned int p) { return p != 0x000000FFu; }),
              6 * 300);
}

} // namespace
