#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/Animation.h"

#include <vector>

namespace engine {

// Plays a frame animation on a sprite: it lasts the animation's duration times its loops,
// and a frame shows from the moment its delay units before it have passed (the first at
// the first step). The last frame shows at the end, unless the animation restores the
// sprite's own picture when it stops (at the end or when removed early). On a node that is
// not a sprite it only takes its time.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return m_pAnimation; }
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;

private:
    Animate() = default;

    Ref<Animation> m_pAnimation;
    // When each frame starts, as a fraction of one loop.
    std::vector<float> m_splitTimes;
    Ref<SpriteFrame> m_pOriginalFrame;
    std::size_t m_nextFrame = 0;
    unsigned int m_uExecutedLoops = 0;
};

} // namespace engine
