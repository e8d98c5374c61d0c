/*
 * Tests a label that shows each character as a sprite named by a prefix and the character, laid
 * out in a container node and reused by text index. The fixture registers a sheet of frames before
 * each test and drops it afterwards. Sizes in that sheet give the expected numbers: digits are 10
 * x 20, the comma is 5 wide and "A" is 14 x 24.
 */
#include "ui/QXLabelSpriteFrame.h"

#include "engine/RuntimeTestSupport.h"
#include "ui/DigitSheet.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Point;
using engine::Size;

namespace {

class QXLabelSpriteFrameTest : public runtimetest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        digitsheet::addDigitSheet();
    }
    void TearDown() override {
        digitsheet::removeDigitSheet();
        RuntimeTest::TearDown();
    }
    // create() lays the text out at once, so the sheet must already be registered when this is
    // called.
    static QXLabelSpriteFrame* label(const char* text) {
        return QXLabelSpriteFrame::create(text, digitsheet::kDigitPrefix, "Test/digits.png");
    }
    // Positions of the visible glyphs, in text order.
    static std::vector<Point> positions(QXLabelSpriteFrame* label) {
        std::vector<Point> out;
        // 64 exceeds the length of every text here; a null glyph is skipped and does not end the
        // loop, since a newline leaves a gap in the indices.
        for (std::size_t i = 0; i < 64; ++i) {
            engine::Sprite* glyph = label->getGlyph(i);
            if (glyph && glyph->isVisible()) {
                out.push_back(glyph->getPosition());
            }
        }
        return out;
    }
};

} // namespace

TEST_F(QXLabelSpriteFrameTest, CreatesItsContainerAndDefaults) {
    QXLabelSpriteFrame* made = QXLabelSpriteFrame::create(nullptr, nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    // Null text is kept as null here, while setString(nullptr) on a label that had text leaves an
    // empty string.
    EXPECT_EQ(made->getString(), nullptr);
    EXPECT_EQ(made->getFramePrefix(), "");
    // The x part goes between glyphs and the y part between lines, so the default adds one unit of
    // line gap.
    EXPECT_EQ(made->getCharacterOffset(), Point(0, 1));
    EXPECT_EQ(made->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(made->getContentSize(), Size(0, 0));
    ASSERT_NE(made->getGlyphContainer(), nullptr);
    EXPECT_EQ(made->getGlyphContainer()->getParent(), made);
    EXPECT_EQ(made->getGlyphContainer()->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(made->getSpaceWidth(), -1.0f);
}

TEST_F(QXLabelSpriteFrameTest, LaysGlyphsOutFromTheirFrames) {
    struct Case {
        const char* text;
        Point offset;
        // When set, a character without a frame takes no room either: "A x5" places "5" at 14,
        // straight after the "A".
        bool ignoreSpaces;
        std::vector<float> xs;
        Size size;
    };
    // In ",x5" the widest glyph before "x" is the comma, so "5" stands at 5 + 5 = 10; in "A 5" it
    // stands at 14 + 14 = 28. In "x5" nothing came before, so the gap is 0.
    const std::vector<Case> cases = {
        {"7", Point(0, 1), false, {0}, Size(10, 20)},
        {"1,5", Point(0, 1), false, {0, 10, 15}, Size(25, 20)},
        // The offset follows every glyph; the label's width leaves the last one out.
        {"123", Point(2, 1), false, {0, 12, 24}, Size(34, 20)},
        // A character without a frame and a space advance by the widest glyph so far.
        {",x5", Point(0, 1), false, {0, 10}, Size(20, 20)},
        {"A 5", Point(0, 1), false, {0, 28}, Size(38, 24)},
        {"x5", Point(0, 1), false, {0}, Size(10, 20)},
        {"A x5", Point(0, 1), true, {0, 14}, Size(24, 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QXLabelSpriteFrame* made = label(nullptr);
        made->setCharacterOffset(c.offset);
        made->setIgnoreSpaceCharacter(c.ignoreSpaces);
        made->setString(c.text);
        std::vector<float> xs;
        for (const Point& p : positions(made)) {
            xs.push_back(p.x);
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(made->getContentSize(), c.size);
    }
    // The glyphs sit on the middle of the first glyph's height, anchored at their left middle.
    QXLabelSpriteFrame* made = label("A5");
    EXPECT_EQ(made->getGlyph(0)->getAnchorPoint(), Point(0, 0.5f));
    EXPECT_EQ(made->getGlyph(0)->getPosition(), Point(0, 12));
    EXPECT_EQ(made->getGlyph(1)->getPosition(), Point(14, 12));
    EXPECT_EQ(made->getGlyph(1)->getSpriteFrameName(), "Test/digits/5.png");
}

TEST_F(QXLabelSpriteFrameTest, ReusesGlyphSpritesAndSkipsAnUnchangedText) {
    QXLabelSpriteFrame* made = label("12345");
    EXPECT_EQ(made->getGlyphSpriteCount(), 5u);
    const unsigned int layouts = made->getLayoutCount();
    made->setString("12345");
    // (0, 1) is already the offset, so neither call may trigger a layout; only the counter can
    // show that, as the glyphs would look the same either way.
    made->setCharacterOffset(Point(0, 1));
    EXPECT_EQ(made->getLayoutCount(), layouts);

    engine::Sprite* third = made->getGlyph(2);
    made->setString("90");
    // Sprites 2 to 4 are only hidden, ready for the longer text below, which then adds just one.
    EXPECT_EQ(made->getGlyphSpriteCount(), 5u);
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(made->getContentSize(), Size(20, 20));
    made->setString("876543");
    EXPECT_EQ(made->getGlyphSpriteCount(), 6u);
    EXPECT_EQ(made->getGlyph(2), third);
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(third->getSpriteFrameName(), "Test/digits/6.png");
    EXPECT_EQ(made->getGlyphContainer()->getChildByTag(2), third);

    // Clearing keeps the sprites, hidden.
    made->setString(nullptr);
    EXPECT_STREQ(made->getString(), "");
    EXPECT_EQ(made->getContentSize(), Size(0, 0));
    EXPECT_EQ(made->getGlyphContainer()->getChildrenCount(), 6u);
    for (const auto& child : made->getGlyphContainer()->getChildren()) {
        EXPECT_FALSE(child->isVisible());
    }
}

TEST_F(QXLabelSpriteFrameTest, StacksLinesDownwardsFromTheFirst) {
    QXLabelSpriteFrame* made = label("12\nA");
    // 20 high, 1 between lines, 24 high.
    EXPECT_EQ(made->getContentSize(), Size(20, 45));
    // The container's origin is the bottom of the first line, 45 - 20 = 25; the later line lies at
    // negative y inside it, "A" at 12 - 25 = -13.
    const Point container = made->getGlyphContainer()->getPosition();
    EXPECT_EQ(container, Point(0, 25));
    // In the label: the first line's middle 10 below the top, the second's 12 above 0.
    EXPECT_EQ(made->getGlyph(0)->getPosition().y + container.y, 35);
    EXPECT_EQ(made->getGlyph(1)->getPosition() + container, Point(10, 35));
    EXPECT_EQ(made->getGlyph(3)->getPosition() + container, Point(0, 12));
    // The newline keeps its index but gets no sprite, which is why "A" is glyph 3.
    EXPECT_EQ(made->getGlyph(2), nullptr);
}

TEST_F(QXLabelSpriteFrameTest, PassesColourAndOpacityToItsGlyphs) {
    engine::Scene* scene = runScene();
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    parent->setColor(engine::Color3B(255, 0, 0));
    parent->setOpacity(128);

    QXLabelSpriteFrame* made = label("12");
    parent->addChild(made);
    made->setColor(engine::Color3B(100, 200, 255));
    EXPECT_EQ(made->getColor(), engine::Color3B(100, 200, 255));
    EXPECT_EQ(made->getDisplayedColor(), engine::Color3B(100, 200, 255));
    EXPECT_EQ(made->getGlyph(1)->getColor(), engine::Color3B(100, 200, 255));

    // With its cascade flag on, the label takes in the parent's colour.
    made->setCascadeColorEnabled(true);
    made->setCascadeOpacityEnabled(true);
    // The getter answers false even after the setter got true, so it cannot tell whether the
    // parent's colour is taken in.
    EXPECT_FALSE(made->isCascadeColorEnabled());
    made->setColor(engine::Color3B(100, 200, 255));
    // Channels multiply as fractions of 255: red gives 100 x 255 / 255 = 100, while green and blue
    // meet 0 in the parent.
    EXPECT_EQ(made->getDisplayedColor(), engine::Color3B(100, 0, 0));
    EXPECT_EQ(made->getGlyph(0)->getColor(), engine::Color3B(100, 0, 0));
    made->setOpacity(255);
    EXPECT_EQ(made->getDisplayedOpacity(), 128);
    EXPECT_EQ(made->getGlyph(0)->getOpacity(), 128);

    // Glyphs of a later text get the same.
    made->setString("345");
    EXPECT_EQ(made->getGlyph(2)->getColor(), engine::Color3B(100, 0, 0));
    EXPECT_EQ(made->getGlyph(2)->getOpacity(), 128);

    made->setOpacityModifyRGB(true);
    EXPECT_TRUE(made->isOpacityModifyRGB());
    EXPECT_TRUE(made->getGlyph(1)->isOpacityModifyRGB());
}
