#pragma once

#include <vector>

namespace engine {

class Touch;

// What a touch handler answers. A one-by-one ("targeted") handler gets each finger on its
// own: answering true to `onTouchBegan` claims the touch, and only then do its moves, end or
// cancel come here. An all-at-once handler gets every finger of an event together.
// Handlers are engine objects (layers, or any node that registers itself).
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    virtual bool onTouchBegan(Touch* touch) {
        (void)touch;
        return false;
    }
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }

    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
};

// The back and menu keys.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

} // namespace engine
