#pragma once

#include "engine/base/Geometry.h"
#include "engine/runtime/Action.h"
#include "engine/runtime/Color.h"

namespace engine {

// An action that lasts a given time.
//
// Timing rules of every interval action:
// - Time counts from the first step after the action was started: each step adds the
//   frame's time to the elapsed time (summed in double precision), then calls
//   `update(progress)` with progress = elapsed / duration, clamped to 0..1.
// - The last step is the one at which the elapsed time reaches the duration (within
//   `kTimeTolerance`): it calls `update(1)` with exactly 1, and the action is done. So a
//   0.5 s action started before a frame has its last step in the 30th frame at 60 frames a
//   second, whatever rounding the frame times carry.
// - A zero duration is allowed: the first step calls `update(1)` and the action is done.
// - Subclasses override `startWithTarget` (reading their start values; call the base first),
//   `update`, `stop` (call the base last), `clone` and `reverse`.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(m_dElapsed); }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    ActionInterval() = default;
    double m_dElapsed = 0.0;
};

// Moves by an offset. Moves add up: each step moves the node by the change of its own
// offset, so two moves running on one node at once (or a position set meanwhile) combine.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    bool initWithDuration(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy() = default;
    // Where the move alone would have the node at this progress.
    virtual Point positionAt(float progress) const;
    Point m_delta;
    Point m_origin;
    Point m_previous;
    // What moved the node besides this action since it started.
    Point m_drift;
};

// Moves to a point: an offset from the position at the start, ending exactly on the point
// (plus whatever other moves added meanwhile). No reverse.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& position);
    bool initWithDuration(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }

protected:
    MoveTo() = default;
    Point positionAt(float progress) const override;
    Point m_end;
};

// A cubic Bézier path: from the start through the two control points to the end point.
struct BezierConfig {
    Point controlPoint1;
    Point controlPoint2;
    Point endPosition;
};

// The path relative to the start position (control and end points are offsets); adds up
// with other moves like `MoveBy`.
class BezierBy : public MoveBy {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierBy() = default;
    Point positionAt(float progress) const override;
    BezierConfig m_config;
};

// The path with control and end points in the parent's space. No reverse.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }

protected:
    BezierTo() = default;
    Point positionAt(float progress) const override;
    BezierConfig m_absolute;
};

// Moves by an offset in `jumps` hops of `height` points above the straight line: at
// progress p the node is at delta x p plus, upwards, height x 4 f (1 - f), with f the
// fraction of the current hop. It ends exactly on the offset. Adds up with other moves
// like `MoveBy`.
class JumpBy : public MoveBy {
public:
    static JumpBy* create(float duration, const Point& delta, float height, unsigned int jumps);
    bool initWithDuration(float duration, const Point& delta, float height, unsigned int jumps);
    float getHeight() const { return m_fHeight; }
    unsigned int getJumps() const { return m_uJumps; }
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    JumpBy() = default;
    Point positionAt(float progress) const override;
    float m_fHeight = 0.0f;
    unsigned int m_uJumps = 1;
};

// Scales from the scale at the start to the given one, exactly at the end. No reverse.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override { return nullptr; }

protected:
    ScaleTo() = default;
    float m_fStartX = 1.0f, m_fStartY = 1.0f;
    float m_fEndX = 1.0f, m_fEndY = 1.0f;
};

// Multiplies the scale at the start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

protected:
    ScaleBy() = default;
    float m_fFactorX = 1.0f, m_fFactorY = 1.0f;
};

// Rotates by an angle in degrees (clockwise positive).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    RotateBy() = default;
    float m_fDelta = 0.0f;
    float m_fStart = 0.0f;
};

// Rotates from the rotation at the start straight to the given angle (no wrapping to the
// shorter way), exactly at the end. No reverse.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }

protected:
    RotateTo() = default;
    float m_fEnd = 0.0f;
};

// Opacity from the opacity at the start to the given one, exactly at the end. No reverse.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, Byte opacity);
    bool initWithDuration(float duration, Byte opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override { return nullptr; }

protected:
    FadeTo() = default;
    Byte m_uStart = 255;
    Byte m_uEnd = 255;
};

// Opacity from 0 to 255, whatever it was at the start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

// Opacity from 255 to 0, whatever it was at the start.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

// Colour from the colour at the start to the given one, exactly at the end. No reverse.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Byte red, Byte green, Byte blue);
    bool initWithDuration(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    TintTo* clone() const override;
    TintTo* reverse() const override { return nullptr; }

protected:
    TintTo() = default;
    Color3B m_start;
    Color3B m_end;
};

// Colour changed by signed amounts per channel (clamped to 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, short deltaRed, short deltaGreen, short deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

protected:
    TintBy() = default;
    short m_delta[3] = {0, 0, 0};
    Color3B m_start;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

protected:
    DelayTime() = default;
};

} // namespace engine
