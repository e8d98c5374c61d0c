#pragma once

// What of a popup lies outside the window: its background and every button shown in it
// must sit wholly on screen, or the player cannot see or reach it.
#include "store/StoreArt.h"
#include "ui/LayerBoard.h"

#include "engine/base/Geometry.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/MenuItem.h"
#include "engine/runtime/Node.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

namespace storetest {

// The node's box in window coordinates.
inline engine::Rect screenBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Point a = node->convertToWorldSpace(engine::Point(0, 0));
    const engine::Point b = node->convertToWorldSpace(engine::Point(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

inline bool insideWindow(const engine::Rect& box) {
    const engine::Size win = engine::Director::shared().getWinSize();
    const float slack = 0.5f;
    return box.getMinX() >= -slack && box.getMinY() >= -slack && box.getMaxX() <= win.width + slack &&
           box.getMaxY() <= win.height + slack;
}

inline std::string describe(const engine::Node* node, const engine::Rect& box) {
    return std::string(typeid(*node).name()) + " tag " + std::to_string(node->getTag()) + " at (" +
           std::to_string(box.getMinX()) + ", " + std::to_string(box.getMinY()) + ") - (" +
           std::to_string(box.getMaxX()) + ", " + std::to_string(box.getMaxY()) + ")\n";
}

inline void collectOffScreenButtons(const engine::Node* node, std::string& out) {
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        if (!storeart::isShown(child.get())) {
            continue;
        }
        if (dynamic_cast<const engine::MenuItem*>(child.get())) {
            const engine::Rect box = screenBox(child.get());
            if (!insideWindow(box)) {
                out += describe(child.get(), box);
            }
            continue;
        }
        collectOffScreenButtons(child.get(), out);
    }
}

// Empty when the background and every shown button fit the window; else one line each.
inline std::string offScreen(const LayerBoard* board) {
    std::string out;
    if (const engine::Node* background = board->getBackgroundNode()) {
        const engine::Rect box = screenBox(background);
        if (!insideWindow(box)) {
            out += "background " + describe(background, box);
        }
    }
    collectOffScreenButtons(board, out);
    return out;
}

} // namespace storetest
