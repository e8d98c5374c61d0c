#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/ArmatureAnimation.h"
#include "engine/runtime/ArmatureData.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A skeletal animation of the armature data manager: one sprite per bone (its display's
// sprite frame) under the armature node, posed by the movement its animation plays. The
// armature's position is its origin; bones lie around it. A parent bone's moves carry its
// children along.
class Armature : public Node {
public:
    // Null (and one log line) when no loaded file has the armature.
    static Armature* create(const std::string& name);
    ~Armature() override;

    bool initWithName(const std::string& name);
    const std::string& getName() const { return m_sName; }
    ArmatureAnimation* getAnimation() const { return m_pAnimation; }
    // The sprite of a bone; null for an unknown name.
    Sprite* getBone(const std::string& name) const;
    std::size_t getBoneCount() const { return m_bones.size(); }
    const ArmatureData* getArmatureData() const { return m_pData.get(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Poses every bone at a frame of a movement (the animation calls it).
    void applyPose(const MovementData& movement, double frame);

    std::string describe() const override;

private:
    Armature() = default;
    struct Bone {
        const BoneData* data;
        int parent; // index in m_bones, -1 for a root
        Ref<Sprite> sprite;
        int display = -1;
    };
    void showDisplay(Bone& bone, int display);

    std::string m_sName;
    std::shared_ptr<const ArmatureData> m_pData;
    std::vector<Bone> m_bones;
    Ref<ArmatureAnimation> m_pAnimation;
};

} // namespace engine
