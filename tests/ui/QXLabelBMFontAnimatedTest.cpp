/*
 * Tests the per-glyph animations of a bitmap font label: direct setters, actions copied to or
 * staggered over the glyphs, and ready-made entrances, jumps, spins and fly-pasts. A typical test
 * puts a label into the running scene, starts an animation, lets time pass with step() and
 * compares glyph positions, scales, opacities or callback counts. One step is a frame of 1/60 s,
 * so step(24) is 0.4 s. Expected positions build on the resting places of "a" to "d": x 5, 15, 25
 * and 35, y 10.
 */
#include "ui/QXLabelBMFontAnimated.h"

#include "engine/RuntimeTestSupport.h"
#include "engine/runtime/Actions.h"
#include "kit/QXLanguageHelper.h"
#include "ui/TestFontFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Point;

namespace {

class QXLabelBMFontAnimatedTest : public runtimetest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageEnglish);
        m_scene = runScene();
    }
    void TearDown() override {
        // The font cache is shared and keyed by path, so it is emptied here to keep this test's
        // font from reaching the next one.
        QXLabelBMFont::purgeCachedData();
        qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageNone);
        RuntimeTest::TearDown();
    }
    // A label in the running scene, so that its glyphs' actions run.
    QXLabelBMFontAnimated* label(const char* text) {
        QXLabelBMFontAnimated* made = QXLabelBMFontAnimated::create(text, m_font.path().c_str());
        m_scene->addChild(made);
        return made;
    }
    // Hidden glyphs are included but removed ones are not, so after a removal an entry's place may
    // no longer equal its text index.
    static std::vector<float> xs(QXLabelBMFontAnimated* made) {
        std::vector<float> out;
        for (engine::Sprite* glyph : made->glyphSprites()) {
            out.push_back(glyph->getPosition().x);
        }
        return out;
    }

    testfont::FontFile m_font;
    engine::Scene* m_scene = nullptr;
};

} // namespace

TEST_F(QXLabelBMFontAnimatedTest, SetsOneGlyphOrAllIncludingHiddenOnes) {
    QXLabelBMFontAnimated* made = label("abcd");
    // The shorter text hides sprites 2 and 3 but keeps them, so the setters below can still reach
    // index 3.
    made->setString("ab");
    ASSERT_EQ(made->glyphSprites().size(), 4u);

    made->setCharScale(3, 2);
    made->setCharOpacity(1, 127.9f);
    made->setCharRotation(0, 45);
    for (int outside : {-1, 4}) {
        made->setCharScale(outside, 9);
        made->setCharOpacity(outside, 9);
        made->setCharRotation(outside, 9);
    }
    const std::vector<engine::Sprite*> glyphs = made->glyphSprites();
    EXPECT_EQ(glyphs[3]->getScale(), 2);
    EXPECT_FALSE(glyphs[3]->isVisible());
    EXPECT_EQ(glyphs[1]->getOpacity(), 127);
    EXPECT_EQ(glyphs[0]->getRotation(), 45);
    EXPECT_EQ(glyphs[2]->getScale(), 1);

    made->setAllCharsScale(0.5f);
    made->setAllCharsOpacity(300);
    made->setAllCharsRotation(-10);
    made->offsetAllCharsPositionBy(Point(3, -2));
    for (engine::Sprite* glyph : glyphs) {
        EXPECT_EQ(glyph->getScale(), 0.5f);
        EXPECT_EQ(glyph->getOpacity(), 255);
        EXPECT_EQ(glyph->getRotation(), -10);
    }
    EXPECT_EQ(glyphs[1]->getPosition(), Point(18, 8));
}

TEST_F(QXLabelBMFontAnimatedTest, EveryGlyphRunsItsOwnCopy) {
    QXLabelBMFontAnimated* made = label("abc");
    int calls = 0;
    engine::MoveBy* move = engine::MoveBy::create(0.5f, Point(0, 10));
    made->runActionOnAllSprites(move, true, engine::CallFunc::create([&calls] { ++calls; }));
    // The action passed in is only a template: each glyph runs a copy, because one action object
    // can have just one target.
    EXPECT_EQ(move->getTarget(), nullptr);
    step(40);
    // Each glyph moved by the whole delta; the last one then called back and left.
    std::vector<engine::Sprite*> glyphs = made->glyphSprites();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0]->getPosition(), Point(5, 20));
    EXPECT_EQ(glyphs[1]->getPosition(), Point(15, 20));
    EXPECT_EQ(calls, 1);

    // One glyph runs the action itself.
    engine::RotateBy* turn = engine::RotateBy::create(0.1f, 90);
    made->runActionOnSpriteAtIndex(1, turn);
    EXPECT_EQ(turn->getTarget(), glyphs[1]);
    // Index 2 fell out of range when the last glyph was removed, so this call must do nothing.
    made->runActionOnSpriteAtIndex(2, engine::RotateBy::create(0.1f, 90));
    step(10);
    EXPECT_EQ(glyphs[1]->getRotation(), 90);
    EXPECT_EQ(glyphs[0]->getRotation(), 0);

    // A removed glyph comes back with the next text.
    made->setString("abc");
    // The text equals the one already set, yet setString() has to rebuild the missing sprite
    // rather than return early.
    EXPECT_EQ(made->glyphSprites().size(), 3u);
    EXPECT_TRUE(made->getGlyph(2)->isVisible());
}

// With n glyphs over d seconds, glyph i starts at i x d / (n - 1), counted from the last glyph in
// the reverse form. The formula has no value for one glyph, and such a label runs nothing.
TEST_F(QXLabelBMFontAnimatedTest, StaggersFromTheFirstOrTheLastGlyph) {
    struct Case {
        bool reverse;
        // glyph moved after 0.5 s, after 1.6 s
        std::vector<float> early, late;
    };
    const std::vector<Case> cases = {
        {false, {5 + 10, 15, 25}, {15, 25, 35}},
        {true, {5, 15, 25 + 10}, {15, 25, 35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reverse);
        QXLabelBMFontAnimated* made = label("abc");
        int calls = 0;
        engine::CallFunc* done = engine::CallFunc::create([&calls] { ++calls; });
        engine::MoveBy* move = engine::MoveBy::create(0.2f, Point(10, 0));
        // Three glyphs over 1 s: starts at 0, 0.5 and 1 s.
        if (c.reverse) {
            made->runActionOnAllSpritesSequentiallyReverse(move, 1, false, done);
        } else {
            made->runActionOnAllSpritesSequentially(move, 1, false, done);
        }
        // At 0.4 s the first mover has finished its 0.2 s move and the second, due at 0.5 s, still
        // waits.
        step(24);
        EXPECT_EQ(xs(made), c.early);
        EXPECT_EQ(calls, 0);
        // Now at 1.6 s, past the last move's end at 1.2 s; the callback ran once for the whole
        // label, not once per glyph.
        step(72);
        EXPECT_EQ(xs(made), c.late);
        EXPECT_EQ(calls, 1);
        made->removeFromParent();
    }

    // Two glyphs over 1 s: the second starts 1 s after the first.
    QXLabelBMFontAnimated* two = label("ab");
    two->runActionOnAllSpritesSequentially(engine::MoveBy::create(0.1f, Point(10, 0)), 1);
    // 0.9 s is just short of the second start, and the 18 frames after it reach 1.2 s, when that
    // move (1 to 1.1 s) is over.
    step(54);
    EXPECT_EQ(xs(two), (std::vector<float>{15, 15}));
    step(18);
    EXPECT_EQ(xs(two), (std::vector<float>{15, 25}));

    // Fewer than two glyphs: nothing runs.
    QXLabelBMFontAnimated* one = label("a");
    one->runActionOnAllSpritesSequentially(engine::MoveBy::create(0.1f, Point(10, 0)), 1);
    one->animateSwell(1);
    EXPECT_EQ(one->getGlyph(0)->numberOfRunningActions(), 0u);
}

TEST_F(QXLabelBMFontAnimatedTest, TypewriterPopsGlyphsInOneByOne) {
    QXLabelBMFontAnimated* made = label("abcde");
    int calls = 0;
    made->animateInTypewriter(1, false, engine::CallFunc::create([&calls] { ++calls; }));
    std::vector<engine::Sprite*> glyphs = made->glyphSprites();
    EXPECT_EQ(glyphs[4]->getScale(), 0);
    step(20);
    // 1/3 s: glyphs 0 and 1 are in (starts every 0.25 s).
    EXPECT_EQ(glyphs[1]->getScale(), 1);
    EXPECT_EQ(glyphs[2]->getScale(), 0);
    // 65 frames are about 1.08 s: the last glyph starts at 1 s and must be at full size, with the
    // callback done, within 0.08 s.
    step(45);
    EXPECT_EQ(glyphs[4]->getScale(), 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(QXLabelBMFontAnimatedTest, RevealAndFlyInsEndWhereTheGlyphsBelong) {
    const std::vector<float> home = {5, 15, 25, 35};
    struct Case {
        const char* name;
        void (QXLabelBMFontAnimated::*animate)(float);
    };
    const std::vector<Case> cases = {
        {"reveal", &QXLabelBMFontAnimated::animateInRevealFromLeft},
        {"left", &QXLabelBMFontAnimated::animateInFlyInFromLeft},
        {"right", &QXLabelBMFontAnimated::animateInFlyInFromRight},
        {"top", &QXLabelBMFontAnimated::animateInFlyInFromTop},
        {"bottom", &QXLabelBMFontAnimated::animateInFlyInFromBottom},
        {"drop", &QXLabelBMFontAnimated::animateInDropFromTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QXLabelBMFontAnimated* made = label("abcd");
        (made->*c.animate)(0.5f);
        // The entrances displace different things, x, y or opacity, so one difference from the
        // resting state is enough.
        const bool startsAtHome = xs(made) == home && made->getGlyph(3)->getPosition().y == 10 &&
                                  made->getGlyph(3)->getOpacity() == 255;
        EXPECT_FALSE(startsAtHome);
        step(120);
        EXPECT_EQ(xs(made), home);
        for (engine::Sprite* glyph : made->glyphSprites()) {
            EXPECT_EQ(glyph->getPosition().y, 10);
            EXPECT_EQ(glyph->getOpacity(), 255);
        }
        made->removeFromParent();
    }

    // The reveal starts every glyph on the first, which is drawn above them.
    QXLabelBMFontAnimated* made = label("abcd");
    made->animateInRevealFromLeft(1);
    EXPECT_EQ(xs(made), (std::vector<float>{5, 5, 5, 5}));
    EXPECT_EQ(made->getGlyph(0)->getZOrder(), 10);
    EXPECT_EQ(made->getGlyph(0)->getOpacity(), 255);
    EXPECT_EQ(made->getGlyph(1)->getOpacity(), 0);
    // Fly-ins start a visible screen away.
    QXLabelBMFontAnimated* left = label("ab");
    left->animateInFlyInFromLeft(1);
    EXPECT_EQ(xs(left), (std::vector<float>{5 - 480, 15 - 480}));
}

TEST_F(QXLabelBMFontAnimatedTest, JumpsOneAfterAnother) {
    QXLabelBMFontAnimated* made = label("abc");
    // At 0.15 s the first glyph is in the air and the second waits; at 1.1 s the first is down and
    // the third is up; by 1.6 s all have landed.
    made->animateJump(1, 10, 0.3f);
    step(9);
    EXPECT_GT(made->getGlyph(0)->getPosition().y, 10);
    EXPECT_EQ(made->getGlyph(1)->getPosition().y, 10);
    step(57);
    EXPECT_EQ(made->getGlyph(0)->getPosition().y, 10);
    EXPECT_GT(made->getGlyph(2)->getPosition().y, 10);
    step(30);
    for (engine::Sprite* glyph : made->glyphSprites()) {
        EXPECT_EQ(glyph->getPosition().y, 10);
    }
    // A single glyph jumps at once.
    QXLabelBMFontAnimated* one = label("a");
    // Unlike the staggered actions, a jump does not skip a label of one glyph.
    one->animateJump(1, 10, 0.3f);
    step(9);
    EXPECT_GT(one->getGlyph(0)->getPosition().y, 10);
}

TEST_F(QXLabelBMFontAnimatedTest, SpinAndVortexComeBackHome) {
    QXLabelBMFontAnimated* spin = label("abcd");
    spin->animateInSpin(1, 2);
    // Four letters of 10 make a label 40 wide, and every glyph starts in its middle at 20.
    EXPECT_EQ(xs(spin), (std::vector<float>{20, 20, 20, 20}));
    step(70);
    EXPECT_EQ(xs(spin), (std::vector<float>{5, 15, 25, 35}));
    // The label turns 2 x 360 = 720 degrees and glyph 1 turns back as far, so its letter stays
    // upright.
    EXPECT_FLOAT_EQ(spin->getRotation(), 720);
    EXPECT_FLOAT_EQ(spin->getGlyph(1)->getRotation(), -720);

    // The vortex brings three fainter copies that leave after 3 x d; with one spin the
    // even glyphs stand still.
    engine::Node* parent = engine::Node::create();
    m_scene->addChild(parent);
    QXLabelBMFontAnimated* vortex = QXLabelBMFontAnimated::create("abcd", m_font.path().c_str());
    // The copies become siblings of the label, so it gets a parent before the animation starts; a
    // parent of its own makes the count below 1 + 3 = 4.
    parent->addChild(vortex);
    vortex->animateInVortex(0.5f, 1);
    ASSERT_EQ(parent->getChildrenCount(), 4u);
    EXPECT_EQ(parent->getChildren()[1]->getOpacity(), 0);
    EXPECT_EQ(vortex->getGlyph(0)->numberOfRunningActions(), 0u);
    EXPECT_EQ(vortex->getGlyph(1)->numberOfRunningActions(), 1u);
    step(20);
    EXPECT_EQ(vortex->getOpacity(), 255);
    EXPECT_EQ(parent->getChildren()[1]->getOpacity(), 100);
    EXPECT_EQ(parent->getChildren()[3]->getOpacity(), 33);
    step(120);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(vortex->getGlyph(i)->getPosition().x, 5 + 10 * static_cast<float>(i), 1e-3);
        EXPECT_NEAR(vortex->getGlyph(i)->getPosition().y, 10, 1e-3);
    }
}

TEST_F(QXLabelBMFontAnimatedTest, RainbowAndFlyPast) {
    QXLabelBMFontAnimated* made = label("ab");
    made->animateRainbow(0.2f);
    // At 0.1 s only the first glyph has begun to change colour; by 2.1 s the second is white
    // again.
    step(6);
    EXPECT_NE(made->getGlyph(0)->getColor(), engine::Color3B::white());
    EXPECT_EQ(made->getGlyph(1)->getColor(), engine::Color3B::white());
    step(120);
    EXPECT_EQ(made->getGlyph(1)->getColor(), engine::Color3B::white());

    // Across the screen and out: the glyph that moves last leaves at the end.
    QXLabelBMFontAnimated* past = label("abc");
    past->flyPastAndRemove();
    EXPECT_EQ(xs(past), (std::vector<float>{5 - 480, 15 - 480, 25 - 480}));
    step(150);
    EXPECT_EQ(past->glyphSprites().size(), 3u);
    step(20);
    ASSERT_EQ(past->glyphSprites().size(), 2u);
    // The eased moves end a hair short of their whole distance.
    EXPECT_NEAR(past->glyphSprites()[0]->getPosition().x, 15 + 480, 1);
}
