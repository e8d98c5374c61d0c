/*
 * Builds one child sprite per bone and poses them all from the movement the armature's animation
 * plays. Creation links the bones to their data and shows the rest pose; afterwards each scheduled
 * update goes to the animation, which calls back into applyPose with a movement and a frame.
 * Positions are added up from parent to child in list order, so a parent must come before its
 * children.
 */
#include "engine/runtime/Armature.h"

#include "engine/base/Log.h"
#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <cstdio>

namespace engine {

namespace {

// The key pose of a bone at a frame: the key before it, slid toward the next when tweened.
BoneKeyframe poseAt(const std::vector<BoneKeyframe>& keys, double frame) {
    // Finds the first key later than the frame. With keys at 0, 10 and 20, frame 10 stops at the
    // key of 20, so the key of 10 is the base. The keys must not be empty and must rise by frame.
    std::size_t next = 0;
    while (next < keys.size() && keys[next].frame <= frame) {
        ++next;
    }
    // Before the first key, that key's pose holds.
    if (next == 0) {
        return keys.front();
    }
    const BoneKeyframe& from = keys[next - 1];
    if (next == keys.size() || !from.tween) {
        return from;
    }
    const BoneKeyframe& to = keys[next];
    // The frame is at or after `from` and before `to`, so the divisor is positive and t lies in
    // [0, 1). Frame 5 between keys at 0 and 20 gives t = 0.25, and x from 0 to 40 becomes 10.
    const float t = static_cast<float>((frame - from.frame) / (to.frame - from.frame));
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    // Display index and z order are not mixed: they stay those of the earlier key until the next
    // one is reached.
    BoneKeyframe pose = from;
    pose.x = mix(from.x, to.x);
    pose.y = mix(from.y, to.y);
    pose.scaleX = mix(from.scaleX, to.scaleX);
    pose.scaleY = mix(from.scaleY, to.scaleY);
    pose.rotation = mix(from.rotation, to.rotation);
    pose.opacity =
        static_cast<int>(mix(static_cast<float>(from.opacity), static_cast<float>(to.opacity)) + 0.5f);
    return pose;
}

} // namespace

Armature* Armature::create(const std::string& name) {
    Armature* armature = new Armature();
    return autoreleasedIf(armature, armature->initWithName(name));
}

Armature::~Armature() = default;

bool Armature::initWithName(const std::string& name) {
    if (!Node::init()) {
        return false;
    }
    m_pData = ArmatureDataManager::shared().armatureData(name);
    if (!m_pData) {
        log("Armature: no loaded file has the armature %s", name.c_str());
        return false;
    }
    m_sName = name;
    m_pAnimation = ArmatureAnimation::create(this);
    setAnchorPoint(Point(0.5f, 0.5f));
    for (const BoneData& data : m_pData->bones) {
        // The bone points into the data's own list, which m_pData keeps alive even after the
        // manager drops the file. Display starts at -1 so that showing display 0 below is a change
        // and is carried out.
        Bone bone{&data, -1, Sprite::create(), -1};
        for (std::size_t i = 0; i < m_bones.size(); ++i) {
            if (m_bones[i].data->name == data.parent) {
                bone.parent = static_cast<int>(i);
            }
        }
        // Until a movement poses it, a bone rests at its offset from its parent's rest.
        const Point parent =
            bone.parent >= 0 ? m_bones[static_cast<std::size_t>(bone.parent)].sprite->getPosition() : Point();
        bone.sprite->setPosition(Point(parent.x + data.x, parent.y + data.y));
        bone.sprite->setScale(data.scaleX, data.scaleY);
        addChild(bone.sprite, data.zOrder);
        m_bones.push_back(bone);
        showDisplay(m_bones.back(), 0);
    }
    return true;
}

void Armature::showDisplay(Bone& bone, int display) {
    if (display == bone.display) {
        return;
    }
    // Recorded before the lookup, so a missing frame is logged once per change of display, not on
    // every update.
    bone.display = display;
    if (display < 0 || display >= static_cast<int>(bone.data->displays.size())) {
        bone.sprite->setVisible(false);
        return;
    }
    SpriteFrame* frame =
        SpriteFrameCache::shared().spriteFrameByName(bone.data->displays[static_cast<std::size_t>(display)]);
    if (!frame) {
        log("Armature: %s: bone %s has no frame %s", m_sName.c_str(), bone.data->name.c_str(),
            bone.data->displays[static_cast<std::size_t>(display)].c_str());
        bone.sprite->setVisible(false);
        return;
    }
    bone.sprite->setDisplayFrame(frame);
    bone.sprite->setVisible(true);
}

Sprite* Armature::getBone(const std::string& name) const {
    for (const Bone& bone : m_bones) {
        if (bone.data->name == name) {
            return bone.sprite;
        }
    }
    return nullptr;
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void Armature::update(float dt) {
    m_pAnimation->update(dt);
}

void Armature::applyPose(const MovementData& movement, double frame) {
    std::vector<Point> offsets(m_bones.size());
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        Bone& bone = m_bones[i];
        const MovementBoneData* track = nullptr;
        for (const MovementBoneData& candidate : movement.bones) {
            // With two tracks for the same bone, the later one counts.
            track = candidate.bone == bone.data->name ? &candidate : track;
        }
        // A bone without keys in this movement takes the default pose: its rest offset and scale,
        // no rotation, full opacity and display 0.
        BoneKeyframe pose;
        if (track && !track->keys.empty()) {
            pose = poseAt(track->keys, frame);
        }
        const Point parent = bone.parent >= 0 ? offsets[static_cast<std::size_t>(bone.parent)] : Point();
        // The parent's entry is already filled because its index is lower. A parent at 10 moved by
        // 5 gives 15, and its child at 20 lands on 35. Only the offset is passed down, not the
        // parent's scale or rotation.
        offsets[i] = Point(parent.x + bone.data->x + pose.x, parent.y + bone.data->y + pose.y);
        bone.sprite->setPosition(offsets[i]);
        bone.sprite->setScale(bone.data->scaleX * pose.scaleX, bone.data->scaleY * pose.scaleY);
        bone.sprite->setRotation(pose.rotation);
        bone.sprite->setOpacity(static_cast<Byte>(pose.opacity));
        // Reorders only on a real change of z order, and only while the sprite is still a child of
        // this armature.
        if (bone.sprite->getZOrder() != bone.data->zOrder + pose.zOrder && bone.sprite->getParent() == this) {
            reorderChild(bone.sprite, bone.data->zOrder + pose.zOrder);
        }
        showDisplay(bone, pose.displayIndex);
    }
}

std::string Armature::describe() const {
    char text[64];
    std::snprintf(text, sizeof text, " frame %d", m_pAnimation->getCurrentFrameIndex());
    return "armature " + m_sName +
           (m_pAnimation->getCurrentMovementID().empty()
                ? std::string()
                : " movement " + m_pAnimation->getCurrentMovementID() + text);
}

} // namespace engine
