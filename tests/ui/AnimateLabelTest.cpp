/*
 * Checks a number label that writes values as text and can count up to a new value over 90 ticks.
 * Each test takes a label from the fixture, which puts it into a running scene, sets its format,
 * gives it a number and steps frames, then reads the text, the current value and the delegate's
 * calls. The digit sheet has to be there before a label is made. The labels of a test report to
 * one shared delegate, so its call count covers them all.
 */
#include "ui/AnimateLabel.h"

#include "engine/RuntimeTestSupport.h"
#include "ui/DigitSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Counts the reports and copies the label's text at the moment of the call, which lets a test see
// that the final text was already written when the delegate was told.
class CountingDelegate : public AnimateLabelDelegate {
public:
    void animatedLabelDidUpdated(AnimateLabel* label) override {
        ++m_calls;
        m_shown = label->getString();
    }
    int m_calls = 0;
    std::string m_shown;
};

class AnimateLabelTest : public runtimetest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The labels draw their digits from this sheet, so it is added before any can be made, and
        // it is removed in TearDown before the runtime goes.
        digitsheet::addDigitSheet();
        m_scene = runScene();
    }
    void TearDown() override {
        digitsheet::removeDigitSheet();
        RuntimeTest::TearDown();
    }
    // A label in the running scene, so that its count ticks.
    AnimateLabel* label() {
        // A fresh label writes two decimals with a thousands delimiter, and tests that want whole
        // numbers switch the format themselves.
        AnimateLabel* made = AnimateLabel::create("0", digitsheet::kDigitPrefix, "Test/digits.png");
        m_scene->addChild(made);
        made->setDelegate(&m_delegate);
        return made;
    }
    static std::string shown(AnimateLabel* label) { return label->getString(); }

    engine::Scene* m_scene = nullptr;
    CountingDelegate m_delegate;
};

} // namespace

TEST_F(AnimateLabelTest, WritesValuesInItsFormat) {
    struct Case {
        LabelFormat format;
        bool delimiter;
        bool abbreviation;
        bool useComma;
        double value;
        const char* text;
    };
    // Digits that do not fit are cut off, not rounded: 3.9 gives 3 and 999999 gives 999K. Two
    // decimals are kept for 99999.994 but dropped at 123456, and a negative value is written as
    // zero. 9007199254740992 is 2 to the power of 53, up to which a double holds every whole
    // number exactly.
    const std::vector<Case> cases = {
        {kLabelFormatTwoDecimals, true, false, false, 1234.5, "1,234.50"},
        {kLabelFormatTwoDecimals, true, false, false, 999.99, "999.99"},
        {kLabelFormatTwoDecimals, true, false, false, 12345.67, "12,345.67"},
        {kLabelFormatTwoDecimals, true, false, false, 99999.994, "99,999.99"},
        {kLabelFormatTwoDecimals, false, false, false, 1234.5, "1234.50"},
        {kLabelFormatTwoDecimals, true, false, false, 123456, "123,456"},
        {kLabelFormatTwoDecimals, false, false, false, 123456.7, "123456"},
        {kLabelFormatTwoDecimals, true, false, false, -5, "0.00"},
        // The short form is for whole-number labels only.
        {kLabelFormatTwoDecimals, true, true, false, 1500000, "1,500,000"},
        {kLabelFormatWholeNumber, true, false, false, 3.9, "3"},
        {kLabelFormatWholeNumber, true, true, false, 1500000, "1M"},
        {kLabelFormatWholeNumber, false, true, false, 12500000, "12M"},
        {kLabelFormatWholeNumber, true, true, true, 1500000, "1.50M"},
        {kLabelFormatWholeNumber, true, true, false, 999999, "999K"},
        {kLabelFormatWholeNumber, true, true, false, 999, "999"},
        // Coins past 32 bits.
        {kLabelFormatWholeNumber, true, false, false, 5000000000.0, "5,000,000,000"},
        {kLabelFormatTwoDecimals, true, false, false, 4294967296.0 * 1024, "4,398,046,511,104"},
        {kLabelFormatWholeNumber, false, false, false, 9007199254740992.0, "9007199254740992"},
        {kLabelFormatWholeNumber, true, true, false, 3000000000.0, "3,000M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value));
        AnimateLabel* made = label();
        made->setLabelFormat(c.format);
        made->setDelimiter(c.delimiter);
        made->setAbbreviation(c.abbreviation, 4, 7, c.useComma);
        // Without animation the text is there on return, so no frame needs stepping.
        made->updateLabelNumber(c.value, false);
        EXPECT_EQ(shown(made), c.text);
    }
    // The use-comma flag is kept only when the short form is switched on.
    AnimateLabel* made = label();
    made->setAbbreviation(false, 4, 7, true);
    EXPECT_FALSE(made->getUseComma());
    made->setAbbreviation(true, 4, 7, true);
    EXPECT_TRUE(made->getUseComma());
}

TEST_F(AnimateLabelTest, EasingCurves) {
    EXPECT_FLOAT_EQ(AnimateLabel::ease(kAnimateTypeSineIn, 3, 0.5f), 1 - std::cos(0.5f * 1.5707964f));
    // The second argument is the power: 0.5 cubed is 0.125, and the out curve undoes it with the
    // cube root. The in-out curve halves the work: at 0.25 it is 0.5 cubed over 2 = 0.0625, and at
    // 0.75 it mirrors that to 0.9375.
    EXPECT_FLOAT_EQ(AnimateLabel::ease(kAnimateTypePowerIn, 3, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(AnimateLabel::ease(kAnimateTypePowerOut, 3, 0.125f), 0.5f);
    EXPECT_FLOAT_EQ(AnimateLabel::ease(kAnimateTypePowerInOut, 3, 0.25f), 0.0625f);
    EXPECT_FLOAT_EQ(AnimateLabel::ease(kAnimateTypePowerInOut, 3, 0.75f), 0.9375f);
    EXPECT_EQ(AnimateLabel::ease(kAnimateTypeExponentialIn, 3, 0), 0.0f);
    // This curve ends just short of 1, while its out counterpart reaches 1 exactly.
    EXPECT_FLOAT_EQ(AnimateLabel::ease(kAnimateTypeExponentialIn, 3, 1), 0.999f);
    EXPECT_EQ(AnimateLabel::ease(kAnimateTypeExponentialOut, 3, 1), 1.0f);
    EXPECT_FLOAT_EQ(AnimateLabel::ease(kAnimateTypeExponentialInOut, 3, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(AnimateLabel::ease(kAnimateTypeSineOut, 3, 1), 1.0f);
    EXPECT_FLOAT_EQ(AnimateLabel::ease(kAnimateTypeSineInOut, 3, 0.5f), 0.5f);
    // An unknown type falls back to a straight line and returns the fraction itself.
    EXPECT_FLOAT_EQ(AnimateLabel::ease(static_cast<AnimateType>(42), 3, 0.3f), 0.3f);
}

TEST_F(AnimateLabelTest, CountsWithTheEasingAndEndsOnTheTarget) {
    AnimateLabel* made = label();
    made->updateLabelNumber(10, true);
    EXPECT_TRUE(made->isCounting());
    EXPECT_EQ(shown(made), "0.00");

    // Each tick moves by at least 0.01; half way the value follows the sine-in curve.
    double last = 0;
    // 45 ticks are half of the 90 that a count takes. On the first one the curve alone would give
    // only 10 x (1 - cos(1/90 x 1.5708)), about 0.0015, so the smallest step of 0.01 is what moves
    // the value there.
    for (int frame = 1; frame <= 45; ++frame) {
        step();
        ASSERT_GE(made->getCurrent() - last, 0.01 - 1e-9) << frame;
        last = made->getCurrent();
    }
    // 10 x (1 - 0.7071), about 2.93.
    const double eased = 10 * (1 - std::cos(0.5 * 1.5707964));
    EXPECT_NEAR(made->getCurrent(), eased, 0.05);
    EXPECT_EQ(m_delegate.m_calls, 0);

    // Brings the total to 89 ticks; the single step after it is the 90th, which ends the count and
    // sends the one report.
    step(44);
    EXPECT_TRUE(made->isCounting());
    step();
    EXPECT_FALSE(made->isCounting());
    EXPECT_EQ(shown(made), "10.00");
    EXPECT_EQ(made->getCurrent(), 10);
    EXPECT_EQ(m_delegate.m_calls, 1);
    EXPECT_EQ(m_delegate.m_shown, "10.00");
    step(10);
    EXPECT_EQ(m_delegate.m_calls, 1);
}

TEST_F(AnimateLabelTest, WholeNumbersCountByAtLeastOne) {
    AnimateLabel* made = label();
    made->setLabelFormat(kLabelFormatWholeNumber);
    made->updateLabelNumber(3, true);
    std::vector<std::string> texts;
    for (int frame = 0; frame < 5; ++frame) {
        step();
        texts.push_back(shown(made));
    }
    // The curve would stay below 1 for many ticks, but the least step of 1 takes over, so the
    // target is reached on the third tick. The count ends there and does not wait for the 90th.
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3", "3", "3"}));
    EXPECT_EQ(m_delegate.m_calls, 1);
}

TEST_F(AnimateLabelTest, ACountStartsFromItsFromValue) {
    AnimateLabel* made = label();
    made->setLabelFormat(kLabelFormatWholeNumber);
    made->updateLabelNumber(500, false);
    EXPECT_EQ(shown(made), "500");
    EXPECT_EQ(m_delegate.m_calls, 0);

    // Counting 100 to 200 shows 100 at once and stays between the two, not from 500.
    made->updateLabelNumber(100, 200, true);
    EXPECT_EQ(shown(made), "100");
    for (int frame = 0; frame < 90; ++frame) {
        step();
        // Checked on every tick, so that a count starting from the old 500 or running past its
        // target cannot slip through between the ends.
        ASSERT_GE(made->getCurrent(), 100) << frame;
        ASSERT_LE(made->getCurrent(), 200) << frame;
    }
    EXPECT_EQ(shown(made), "200");
    EXPECT_EQ(m_delegate.m_calls, 1);
}

TEST_F(AnimateLabelTest, ANewCountInterruptsFromTheValueShown) {
    AnimateLabel* made = label();
    made->setLabelFormat(kLabelFormatWholeNumber);
    made->updateLabelNumber(1000, true);
    step(45);
    const double midway = made->getCurrent();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);

    made->updateLabelNumber(2000, true);
    // Exact equality holds because the new start is the current value itself, fraction included,
    // and not the text shown.
    EXPECT_EQ(made->getFrom(), midway);
    step();
    EXPECT_GE(made->getCurrent(), midway + 1);
    // A whole new duration from the interruption; the first count never reports.
    step(88);
    EXPECT_TRUE(made->isCounting());
    EXPECT_EQ(m_delegate.m_calls, 0);
    step();
    EXPECT_EQ(shown(made), "2,000");
    EXPECT_EQ(m_delegate.m_calls, 1);
}

TEST_F(AnimateLabelTest, FallingOrUnanimatedValuesJumpWithoutReport) {
    AnimateLabel* made = label();
    made->updateLabelNumber(500, false);
    // The target lies below the 500 shown. Counts only go up, so the label jumps even though
    // animation was asked for.
    made->updateLabelNumber(100, true);
    EXPECT_FALSE(made->isCounting());
    EXPECT_EQ(shown(made), "100.00");
    made->updateLabelNumber(-20, true);
    EXPECT_EQ(shown(made), "0.00");
    // A count stopped by a jump does not report either.
    made->updateLabelNumber(1000, true);
    step(3);
    made->updateLabelNumber(50, false);
    // More than a full count of 90 ticks, so a count still alive behind the jump would have
    // changed the text or reported.
    step(100);
    EXPECT_EQ(shown(made), "50.00");
    EXPECT_EQ(m_delegate.m_calls, 0);
}

TEST_F(AnimateLabelTest, ShrinksToItsPerfectWidth) {
    AnimateLabel* made = label();
    made->setLabelFormat(kLabelFormatWholeNumber);
    made->setDelimiter(false);
    made->updateLabelNumber(1234567890, false); // 10 digits, 100 wide
    made->setPerfectWidth(50);
    // 50 / 100 = 0.5. With 120 to spare the scale returns to 1, as the label shrinks to fit but is
    // not stretched.
    EXPECT_FLOAT_EQ(made->getScale(), 0.5f);
    made->setPerfectWidth(120);
    EXPECT_FLOAT_EQ(made->getScale(), 1.0f);
    // Zero switches the fitting off, and a scale set from outside then survives updateLabel.
    made->setPerfectWidth(0);
    made->setScale(2);
    made->updateLabel();
    EXPECT_FLOAT_EQ(made->getScale(), 2.0f);
}

TEST_F(AnimateLabelTest, TicksWithAnUnchangedTextMakeNoGlyphs) {
    AnimateLabel* made = label();
    made->setLabelFormat(kLabelFormatWholeNumber);
    made->setAbbreviation(true, 4, 7, false);
    made->updateLabelNumber(1000000, false);
    EXPECT_EQ(shown(made), "1M");
    const unsigned int layouts = made->getLayoutCount();
    const std::size_t sprites = made->getGlyphContainer()->getChildrenCount();

    // The value climbs from 1000000 towards 1900000, which the short form writes as 1M all the
    // way. After 60 of 90 ticks the count is still on, and an unchanged layout count shows that
    // the glyphs were not built again.
    made->updateLabelNumber(1900000, true);
    step(60);
    EXPECT_TRUE(made->isCounting());
    EXPECT_EQ(shown(made), "1M");
    EXPECT_EQ(made->getLayoutCount(), layouts);
    EXPECT_EQ(made->getGlyphContainer()->getChildrenCount(), sprites);
}
