#pragma once

#include "ui/AnimateLabelDelegate.h"
#include "ui/QXLabelSpriteFrame.h"

// How a counting label writes its value.
enum LabelFormat : int {
    // "%.2f" with separators below 100000, the whole number from there on.
    kLabelFormatTwoDecimals = 1,
    // Always the whole number (or its short form), counting by at least 1.
    kLabelFormatWholeNumber = 2,
};

// The easing of a count, applied to its progress t in [0, 1]; other values count linearly.
enum AnimateType : int {
    kAnimateTypeLinear = 1,
    kAnimateTypePowerIn = 2,
    kAnimateTypePowerOut = 3,
    kAnimateTypePowerInOut = 4,
    kAnimateTypeExponentialIn = 5,
    kAnimateTypeExponentialOut = 6,
    kAnimateTypeExponentialInOut = 7,
    kAnimateTypeSineIn = 8,
    kAnimateTypeSineOut = 9,
    kAnimateTypeSineInOut = 10,
};

// A number label on sprite-frame digits that counts to a new value over its duration with an
// easing curve, then tells its delegate. Values below 0 show as 0. A count moves by at least
// 0.01 a tick (1 from 100000 on, or in whole-number format), so it may end early; the last
// tick always shows the target exactly. Amounts are whole exactly up to 2^53.
class AnimateLabel : public QXLabelSpriteFrame {
public:
    static AnimateLabel* create(const char* text, const char* framePrefix, const char* textureFile,
                                const char* subPrefix);
    static AnimateLabel* create(const char* text, const char* framePrefix, const char* textureFile);

    // Counts from the value shown.
    void updateLabelNumber(double to, bool animated);
    // Stops a running count and starts from `from` (shown at once). Not animated, or not
    // rising, the label jumps to `to` and tells nothing.
    void updateLabelNumber(double from, double to, bool animated);
    // Rewrites the text from the value shown.
    void updateLabel();

    void setPerfectWidth(float width);
    float getPerfectWidth() const { return m_fPerfectWidth; }
    void setDelimiter(bool on);
    // The short "K"/"M" form of whole-number labels; useComma (kept only when on) adds
    // two decimals to the short form.
    void setAbbreviation(bool on, int kDigits, int mDigits, bool useComma);

    bool isCounting() const;
    double getCurrent() const { return m_dCurrent; }
    double getFrom() const { return m_dFrom; }
    double getTo() const { return m_dTo; }
    int getKDigits() const { return m_nKDigits; }
    int getMDigits() const { return m_nMDigits; }

    // The setters only store: the values apply from the next refresh or count.
    virtual AnimateLabelDelegate* getDelegate() const { return m_pDelegate; }
    virtual void setDelegate(AnimateLabelDelegate* delegate) { m_pDelegate = delegate; }
    virtual LabelFormat getLabelFormat() const { return m_eLabelFormat; }
    virtual void setLabelFormat(LabelFormat format) { m_eLabelFormat = format; }
    virtual AnimateType getAnimateType() const { return m_eAnimateType; }
    virtual void setAnimateType(AnimateType type) { m_eAnimateType = type; }
    virtual float getMaxNumber() const { return m_fMaxNumber; }
    virtual void setMaxNumber(float value) { m_fMaxNumber = value; }
    virtual float getUpdateInterval() const { return m_fUpdateInterval; }
    virtual void setUpdateInterval(float seconds) { m_fUpdateInterval = seconds; }
    virtual float getEaseRate() const { return m_fEaseRate; }
    virtual void setEaseRate(float rate) { m_fEaseRate = rate; }
    virtual float getElapsed() const { return m_fElapsed; }
    virtual void setElapsed(float seconds) { m_fElapsed = seconds; }
    virtual float getDuration() const { return m_fDuration; }
    virtual void setDuration(float seconds) { m_fDuration = seconds; }
    virtual bool getAbbreviation() const { return m_bAbbreviation; }
    virtual bool getDelimiter() const { return m_bDelimiter; }
    virtual bool getUseComma() const { return m_bUseComma; }

    // The eased progress e(t) of the type at progress t in [0, 1].
    static float ease(AnimateType type, float rate, float t);
    // The text of a value as the label writes it.
    std::string textFor(double value) const;

protected:
    AnimateLabel() = default;
    // One tick of a count.
    void updateNumber(float dt);

private:
    void stopCounting();

    AnimateLabelDelegate* m_pDelegate = nullptr;
    LabelFormat m_eLabelFormat = kLabelFormatTwoDecimals;
    AnimateType m_eAnimateType = kAnimateTypeSineIn;
    float m_fMaxNumber = 9999999.0f;
    float m_fUpdateInterval = 0;
    float m_fEaseRate = 3;
    float m_fElapsed = 0;
    float m_fDuration = 1.5f;
    bool m_bAbbreviation = false;
    bool m_bDelimiter = true;
    bool m_bUseComma = false;
    double m_dFrom = 0;
    double m_dTo = 0;
    double m_dCurrent = 0;
    float m_fLastEased = 0;
    float m_fPerfectWidth = -1;
    int m_nKDigits = 0;
    int m_nMDigits = 0;
};
