#pragma once

#include "engine/runtime/Node.h"

namespace engine {

// The root of a screen, run by the director. It covers the window: content size = the
// window size when made, anchor (0.5, 0.5) ignored for its position (its corner sits at its
// position, (0, 0) by default).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
