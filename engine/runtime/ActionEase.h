#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/ActionInterval.h"

namespace engine {

// Runs an interval action with its progress reshaped by a curve: `update(t)` hands the member
// `update(curve(t))`. Every curve starts at 0 and ends at exactly 1 (the last step hands the
// member exactly 1); back and elastic curves leave 0..1 on the way, which the member gets as
// it is. The ease lasts as long as its member and starts, stops, copies and reverses it
// with itself.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override { return nullptr; }

    // The curve at a progress of 0..1.
    virtual float ease(float progress) const = 0;
    ActionInterval* getInnerAction() const { return m_pInner; }
    // The rate or period of the curves that take one.
    float getParameter() const { return m_fParameter; }

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action, float parameter);
    template <class T> static T* make(ActionInterval* action, float parameter);
    // A reverse of kind T over the reversed member; null when the member has none.
    template <class T> T* reversed() const;

    Ref<ActionInterval> m_pInner;
    float m_fParameter = 0.0f;
};

// Keeps the progress as it is and only carries a rate, for screens that build their own
// curves on it.
class EaseRate : public ActionEase {
public:
    static EaseRate* create(ActionInterval* action, float rate);
    float getRate() const { return m_fParameter; }
    void setRate(float rate) { m_fParameter = rate; }
    float ease(float progress) const override;
    EaseRate* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseRate() = default;
};

// progress^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float progress) const override;
    EaseIn* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseIn() = default;
};

// progress^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float progress) const override;
    EaseOut* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseOut() = default;
};

// progress^rate on each half, mirrored.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float progress) const override;
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseInOut() = default;
};

// 1 - cos(progress x pi/2).
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    float ease(float progress) const override;
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseSineIn() = default;
};

// sin(progress x pi/2).
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    float ease(float progress) const override;
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseSineOut() = default;
};

// (1 - cos(progress x pi)) / 2.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    float ease(float progress) const override;
    EaseSineInOut* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseSineInOut() = default;
};

// 2^(10 (progress - 1)); 0 at 0.
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    float ease(float progress) const override;
    EaseExponentialIn* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseExponentialIn() = default;
};

// 1 - 2^(-10 progress).
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float progress) const override;
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseExponentialOut() = default;
};

// the two halves of the above.
class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);
    float ease(float progress) const override;
    EaseExponentialInOut* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseExponentialInOut() = default;
};

// backs up first (overshoot 1.70158).
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    float ease(float progress) const override;
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseBackIn() = default;
};

// passes the end, then settles.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    float ease(float progress) const override;
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseBackOut() = default;
};

// both (overshoot 1.70158 x 1.525).
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);
    float ease(float progress) const override;
    EaseBackInOut* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseBackInOut() = default;
};

// a growing spring swing.
class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    float ease(float progress) const override;
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseElasticIn() = default;
};

// springs past the end and settles.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    float ease(float progress) const override;
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseElasticOut() = default;
};

// both.
class EaseElasticInOut : public ActionEase {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = 0.45f);
    float ease(float progress) const override;
    EaseElasticInOut* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseElasticInOut() = default;
};

// bounces before leaving.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    float ease(float progress) const override;
    EaseBounceIn* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseBounceIn() = default;
};

// bounces on arrival.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    float ease(float progress) const override;
    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseBounceOut() = default;
};

// both.
class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(ActionInterval* action);
    float ease(float progress) const override;
    EaseBounceInOut* clone() const override;
    ActionEase* reverse() const override;

private:
    friend class ActionEase;
    EaseBounceInOut() = default;
};

} // namespace engine
