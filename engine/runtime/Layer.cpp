#include "engine/runtime/Layer.h"

#include "engine/runtime/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    return autoreleasedIf(layer, layer->init());
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::shared().getWinSize());
    return true;
}

std::string Layer::describe() const {
    std::string details;
    if (m_bTouchEnabled) {
        details += "touch=" + std::string(m_touchMode == TouchMode::OneByOne ? "one-by-one" : "all-at-once") +
                   "@" + std::to_string(m_nTouchPriority);
    }
    if (m_bKeypadEnabled) {
        details += std::string(details.empty() ? "" : " ") + "keypad";
    }
    return details;
}

} // namespace engine
