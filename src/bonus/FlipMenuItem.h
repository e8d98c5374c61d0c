#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/MenuItemSprite.h"

#include <functional>

namespace engine {
class Sprite;
}

// A menu item shown face down: a back picture over a hidden face, turned over about its
// vertical axis. Its normal and pressed images are empty nodes of the back's size.
class FlipMenuItem : public engine::MenuItemSprite {
public:
    engine::Sprite* getBack() const { return m_pBack; }
    engine::Sprite* getFace() const { return m_pFace; }

protected:
    FlipMenuItem() = default;
    // The empty images and the back frame, centred at the z order.
    bool initWithBack(const char* backFrame, int zOrder);
    // The face, centred and hidden, at the z order.
    void setFace(engine::Sprite* face, int zOrder);
    // Disables the item and turns it face up in 0.3 s; `done` runs once the face shows whole.
    void turnFaceUp(std::function<void()> done);

private:
    engine::Ref<engine::Sprite> m_pBack;
    engine::Ref<engine::Sprite> m_pFace;
};
