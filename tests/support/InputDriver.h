#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace testsupport {

// One step of a path to a node: a child's tag or a child's name.
struct NodeKey {
    NodeKey(int tag) : m_tag(tag) {}
    NodeKey(const char* name) : m_name(name) {}
    NodeKey(std::string name) : m_name(std::move(name)) {}
    int m_tag = -1;
    std::string m_name;
};
using NodePath = std::vector<NodeKey>;

// Drives the engine as a player would, through the director's touch and keypad dispatchers,
// stepping frames of 1/60 s. Points are design points (origin at the lower left).
//
// Paths start at the running scene (or at a given node): {256, "menu", 3} is the child
// tagged 256, its child named "menu", and that one's child tagged 3.
class InputDriver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The node at the end of the path; null when a step finds nothing.
    static engine::Node* find(const NodePath& path);
    static engine::Node* find(engine::Node* root, const NodePath& path);
    // The node's centre in design points.
    static engine::Point centreOf(const engine::Node* node);

    // A touch that begins and ends at the centre of the node at the path, without a frame
    // between. False (and nothing touched) when there is no such node.
    static bool tap(const NodePath& path);
    static bool tapNode(const engine::Node* node);
    static void tapAt(const engine::Point& point);
    // Began at `from`, `moves` evenly spaced moves (one frame stepped after each), ended at
    // `to`.
    static void drag(const engine::Point& from, const engine::Point& to, int moves = 10);
    // Began at the point, held for `seconds` of frames, then ended there (unless `release`
    // is false: the finger then stays down, with `touchId`).
    static void longPress(const engine::Point& point, float seconds, bool release = true);
    static bool longPress(const NodePath& path, float seconds, bool release = true);
    // The back key.
    static void pressBack();

    static void stepFrames(int frames);
    // Whole frames covering the time (rounded to the nearest frame).
    static void stepSeconds(float seconds);

    // The finger the helpers use.
    static constexpr int touchId = 1;
};

} // namespace testsupport
