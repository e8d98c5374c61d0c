#pragma once

#include <string>
#include <vector>

namespace engine {

// One key of a bone in a movement: at frame `frame`, the bone shows display `displayIndex`
// (-1: nothing) moved by (x, y), scaled, turned by `rotation` degrees (clockwise) and at
// `opacity`; with `tween` the values slide linearly to the next key.
struct BoneKeyframe {
    int frame = 0;
    int displayIndex = 0;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    int opacity = 255;
    int zOrder = 0;
    bool tween = true;
};

struct MovementBoneData {
    std::string bone;
    std::vector<BoneKeyframe> keys; // by frame, the first at frame 0
};

// A movement: `duration` frames at 60 a second, played once or looping.
struct MovementData {
    std::string name;
    int duration = 0;
    bool loop = false;
    float speed = 1.0f;
    std::vector<MovementBoneData> bones;
};

// A bone of the skeleton: its rest position and scale, its parent (empty for a root bone, else
// a bone listed before it) and the sprite frames it can show.
struct BoneData {
    std::string name;
    std::string parent;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int zOrder = 0;
    std::vector<std::string> displays;
};

// An armature as read from its file: the bones and the movements.
struct ArmatureData {
    std::string name;
    std::string file;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    const MovementData* movement(const std::string& movementName) const {
        for (const MovementData& data : movements) {
            if (data.name == movementName) {
                return &data;
            }
        }
        return nullptr;
    }
};

} // namespace engine
