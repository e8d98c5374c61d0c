#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/runtime/SpriteFrame.h"

#include <vector>

namespace engine {

// One picture of a frame animation and how many delay units it stays up.
struct AnimationFrame {
    Ref<SpriteFrame> frame;
    float delayUnits = 1.0f;
};

// The pictures of a frame animation: each stays up for its delay units times the delay per
// unit; the whole runs `loops` times (at least once). With "restore original frame" the
// sprite shows its own picture again when the animation stops.
class Animation : public Object {
public:
    static Animation* create();
    // Frames of one delay unit each; null frames are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.0f);
    const std::vector<AnimationFrame>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_fDelayPerUnit; }
    void setDelayPerUnit(float seconds) { m_fDelayPerUnit = seconds > 0.0f ? seconds : 0.0f; }
    unsigned int getLoops() const { return m_uLoops; }
    void setLoops(unsigned int loops) { m_uLoops = loops > 0 ? loops : 1; }
    bool getRestoreOriginalFrame() const { return m_bRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }
    float getTotalDelayUnits() const;
    // Seconds of one loop.
    float getDuration() const { return getTotalDelayUnits() * m_fDelayPerUnit; }

    Animation* clone() const override;

private:
    Animation() = default;
    std::vector<AnimationFrame> m_frames;
    float m_fDelayPerUnit = 0.0f;
    unsigned int m_uLoops = 1;
    bool m_bRestoreOriginalFrame = false;
};

} // namespace engine
