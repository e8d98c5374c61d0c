#include "engine/runtime/Layer.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    return autoreleasedIf(layer, layer->init());
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    coverWindow();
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
