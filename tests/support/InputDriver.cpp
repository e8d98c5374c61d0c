/*
 * Plays a player's input by feeding touches and back presses straight into the running Director's
 * dispatchers. Nodes are found by path and turned into a window point, so a tap goes wherever the
 * dispatcher sends that point, even to another node lying over the target. Time moves only when
 * frames are stepped: drag and longPress step them, a tap does not.
 */
#include "support/InputDriver.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/TouchDispatcher.h"

#include <cmath>

namespace testsupport {

using engine::Director;
using engine::Node;
using engine::Point;

namespace {
engine::TouchDispatcher* touches() {
    return Director::shared().getTouchDispatcher();
}
} // namespace

Node* InputDriver::find(const NodePath& path) {
    return find(Director::shared().getRunningScene(), path);
}

// A key with a name is looked up by name, otherwise by tag, among direct children only. An empty
// path gives the root itself.
Node* InputDriver::find(Node* root, const NodePath& path) {
    Node* node = root;
    for (const NodeKey& key : path) {
        if (!node) {
            return nullptr;
        }
        node = key.m_name.empty() ? node->getChildByTag(key.m_tag) : node->getChildByName(key.m_name);
    }
    return node;
}

Point InputDriver::centreOf(const Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Point(size.width / 2, size.height / 2));
}

bool InputDriver::tap(const NodePath& path) {
    return tapNode(find(path));
}

bool InputDriver::tapNode(const Node* node) {
    if (!node) {
        return false;
    }
    tapAt(centreOf(node));
    return true;
}

void InputDriver::tapAt(const Point& point) {
    touches()->touchBegan(touchId, point);
    touches()->touchEnded(touchId, point);
}

void InputDriver::drag(const Point& from, const Point& to, int moves) {
    touches()->touchBegan(touchId, from);
    for (int i = 1; i <= moves; ++i) {
        // The last step has t = 1 and lands exactly on the target; with 4 moves the finger stops
        // at 0.25, 0.5, 0.75 and 1.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        touches()->touchMoved(touchId, from + (to - from) * t);
        stepFrames(1);
    }
    touches()->touchEnded(touchId, to);
}

void InputDriver::longPress(const Point& point, float seconds, bool release) {
    touches()->touchBegan(touchId, point);
    stepSeconds(seconds);
    // Without release the touch stays down, and the caller has to end it.
    if (release) {
        touches()->touchEnded(touchId, point);
    }
}

bool InputDriver::longPress(const NodePath& path, float seconds, bool release) {
    const Node* node = find(path);
    if (!node) {
        return false;
    }
    longPress(centreOf(node), seconds, release);
    return true;
}

void InputDriver::pressBack() {
    Director::shared().getKeypadDispatcher()->dispatchBackClicked();
}

void InputDriver::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Director::shared().stepFrame(kFrame);
    }
}

void InputDriver::stepSeconds(float seconds) {
    // Rounded, because a float quotient just under a whole number would otherwise lose a frame.
    stepFrames(static_cast<int>(std::lround(seconds / kFrame)));
}

} // namespace testsupport
