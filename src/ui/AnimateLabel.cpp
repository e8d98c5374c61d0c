/*
 * Shows a number as text and can count it upwards over time. updateLabelNumber sets the range and
 * either shows the target at once or schedules updateNumber, which moves m_dCurrent by eased steps
 * until the target or the duration is reached, then tells the delegate. Each change of value or
 * format goes through updateLabel, which formats the current value with textFor and shrinks the
 * label to the width allowed. Starting a new number first stops the count under way, so one count
 * runs at a time.
 */
#include "ui/AnimateLabel.h"

#include "kit/MathUtil.h"

#include "engine/base/Numeric.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace {

const float kHalfPi = 1.5707964f;
const float kPi = 3.1415927f;
// Values from here on count and show as whole numbers.
const double kWholeNumberFrom = 100000;
const double kSmallestCentStep = 0.01f;

// "12345.67" as "12,345.67": a comma before every group of three integer digits.
std::string groupedDecimal(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::size_t integerEnd = point == std::string::npos ? text.size() : point;
    const std::size_t digitsStart = !text.empty() && text[0] == '-' ? 1 : 0;
    std::string out = text.substr(0, digitsStart);
    for (std::size_t i = digitsStart; i < integerEnd; ++i) {
        // In "12345.67" three digits remain at the 3, so a comma goes before it; the first test
        // keeps "123" from becoming ",123". A minus sign is copied beforehand and not counted.
        if (i > digitsStart && (integerEnd - i) % 3 == 0) {
            out += ',';
        }
        out += text[i];
    }
    out += text.substr(integerEnd);
    return out;
}

} // namespace

AnimateLabel* AnimateLabel::create(const char* text, const char* framePrefix, const char* textureFile,
                                   const char* subPrefix) {
    AnimateLabel* label = new AnimateLabel();
    return engine::autoreleasedIf(label, label->initWithString(text, framePrefix, textureFile, subPrefix));
}

AnimateLabel* AnimateLabel::create(const char* text, const char* framePrefix, const char* textureFile) {
    return create(text, framePrefix, textureFile, nullptr);
}

float AnimateLabel::ease(AnimateType type, float rate, float t) {
    // Maps elapsed time to a share of the distance, both from 0 to 1. The rate matters to the
    // power curves alone: with rate 2, t = 0.5 gives 0.25 for the in curve and about 0.71 for the
    // out curve.
    switch (type) {
    case kAnimateTypePowerIn:
        return std::pow(t, rate);
    case kAnimateTypePowerOut:
        return std::pow(t, 1 / rate);
    case kAnimateTypePowerInOut:
        return 2 * t < 1 ? std::pow(2 * t, rate) / 2 : 1 - std::pow(2 - 2 * t, rate) / 2;
    case kAnimateTypeExponentialIn:
        // Ends at 0.999 and not 1, so the last step of a count must come from setting the target
        // itself, as updateNumber does.
        return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f;
    case kAnimateTypeExponentialOut:
        return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case kAnimateTypeExponentialInOut:
        return 2 * t < 1 ? std::pow(2.0f, 10 * (2 * t - 1)) / 2 : (2 - std::pow(2.0f, -10 * (2 * t - 1))) / 2;
    case kAnimateTypeSineIn:
        return 1 - std::cos(t * kHalfPi);
    case kAnimateTypeSineOut:
        return std::sin(t * kHalfPi);
    case kAnimateTypeSineInOut:
        return -(std::cos(kPi * t) - 1) / 2;
    default:
        return t;
    }
}

void AnimateLabel::stopCounting() {
    unschedule(engine::scheduleSelector(&AnimateLabel::updateNumber));
}

bool AnimateLabel::isCounting() const {
    return isScheduled(engine::scheduleSelector(&AnimateLabel::updateNumber));
}

void AnimateLabel::updateLabelNumber(double to, bool animated) {
    // Continues from the value on display, even in the middle of another count.
    updateLabelNumber(m_dCurrent, to, animated);
}

void AnimateLabel::updateLabelNumber(double from, double to, bool animated) {
    stopCounting();
    // Negative numbers are raised to 0 on both ends.
    from = from > 0 ? from : 0;
    to = to > 0 ? to : 0;
    m_dFrom = from;
    m_dTo = to;
    // Counting goes upwards only. An equal or lower target is shown at once, and the delegate is
    // not called for it.
    if (animated && to - from > FLT_EPSILON) {
        m_fElapsed = 0;
        m_fLastEased = 0;
        // The count starts from `from`, whatever the label showed before.
        m_dCurrent = from;
        updateLabel();
        schedule(engine::scheduleSelector(&AnimateLabel::updateNumber), m_fUpdateInterval);
        return;
    }
    m_dCurrent = to;
    m_dFrom = to;
    updateLabel();
}

std::string AnimateLabel::textFor(double value) const {
    const long long whole = engine::toInt64(value);
    // Short forms apply to the whole-number format; the decimal format ignores the abbreviation
    // setting.
    if (m_eLabelFormat == kLabelFormatWholeNumber && m_bAbbreviation) {
        if (!m_bDelimiter) {
            return MathUtil::getShortNumberStringWithOutDelimiter(whole, m_nKDigits, m_nMDigits);
        }
        if (!m_bUseComma) {
            return MathUtil::getShortNumberStringWithDelimiter(whole, m_nKDigits, m_nMDigits);
        }
        return MathUtil::getShortNumberStringWithCommaAndStopAndKM(whole, m_nKDigits, m_nMDigits, 2);
    }
    // In the decimal format 1234.5 shows as "1234.50", while 100000 and above lose their cents.
    if (value >= kWholeNumberFrom || m_eLabelFormat == kLabelFormatWholeNumber) {
        return m_bDelimiter ? MathUtil::getShortNumberStringWithDelimiter(whole, 0, 0)
                            : MathUtil::getShortNumberStringWithOutDelimiter(whole, 0, 0);
    }
    char buffer[32];
    // Values here are below 100000, so a count's text is at most "100000.00" after rounding and
    // fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return m_bDelimiter ? groupedDecimal(buffer) : std::string(buffer);
}

void AnimateLabel::updateLabel() {
    setString(textFor(m_dCurrent).c_str());
    if (m_fPerfectWidth > 0) {
        const float width = getContentSize().width;
        const float ratio = width > 0 ? m_fPerfectWidth / width : 1;
        // Shrinks but never enlarges: text 400 wide in a width of 200 gets scale 0.5, and text
        // that fits gets 1. A perfect width of 0 leaves the scale as it is.
        setScale(ratio < 1 ? ratio : 1);
    }
}

void AnimateLabel::updateNumber(float dt) {
    m_fElapsed += dt;
    // The lower bound on the duration avoids a division by zero; a duration of 0 finishes on the
    // first tick.
    const float t = std::min(std::max(m_fElapsed / std::max(m_fDuration, FLT_EPSILON), 0.0f), 1.0f);
    const float eased = ease(m_eAnimateType, m_fEaseRate, t);
    // The step is the share gained since the last tick. From 0 to 1000, easing from 0.30 to 0.35
    // adds 50.
    double step = (static_cast<double>(eased) - m_fLastEased) * (m_dTo - m_dFrom);
    // A least step of 1, or of a cent, makes the displayed number move on every tick, even where
    // the curve is flat. The count can therefore get ahead of the curve and reach its target
    // before the duration is over.
    if (m_dCurrent >= kWholeNumberFrom || m_eLabelFormat == kLabelFormatWholeNumber) {
        step = step <= 1 ? 1 : step;
    } else {
        step = step <= kSmallestCentStep ? kSmallestCentStep : step;
    }
    m_dCurrent += step;
    m_fLastEased = eased;
    if (m_fElapsed >= m_fDuration || m_dCurrent >= m_dTo) {
        m_dFrom = m_dTo;
        // Replaces any overshoot or shortfall of the added steps with the exact target.
        m_dCurrent = m_dTo;
        updateLabel();
        // Stopped before the delegate is called, so a new count that the delegate starts is not
        // cancelled here.
        stopCounting();
        // The delegate may drop the label.
        engine::Ref<AnimateLabel> keep(this);
        if (m_pDelegate) {
            m_pDelegate->animatedLabelDidUpdated(this);
        }
        return;
    }
    updateLabel();
}

void AnimateLabel::setPerfectWidth(float width) {
    m_fPerfectWidth = width;
    updateLabel();
}

void AnimateLabel::setDelimiter(bool on) {
    m_bDelimiter = on;
    updateLabel();
}

void AnimateLabel::setAbbreviation(bool on, int kDigits, int mDigits, bool useComma) {
    m_bAbbreviation = on;
    m_nKDigits = kDigits;
    m_nMDigits = mDigits;
    // Switching the abbreviation off keeps the earlier comma choice, whereas the digit counts are
    // replaced either way.
    if (on) {
        m_bUseComma = useComma;
    }
    updateLabel();
}
