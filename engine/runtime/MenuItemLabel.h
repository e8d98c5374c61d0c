#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/MenuItem.h"

namespace engine {

// A button made of a label (any node, normally a text label): sized like the label, it
// grows to 1.2 times its scale while pressed and shows the label in the disabled colour
// while disabled.
class MenuItemLabel : public MenuItem {
public:
    static constexpr int kZoomActionTag = 0x5A00;

    static MenuItemLabel* create(Node* label, Object* target, MenuSelector selector);
    static MenuItemLabel* create(Node* label);
    bool initWithLabel(Node* label, Object* target, MenuSelector selector);

    Node* getLabel() const { return m_pLabel; }
    void setLabel(Node* label);
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }
    const Color3B& getDisabledColor() const { return m_disabledColor; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;

private:
    Ref<Node> m_pLabel;
    Color3B m_disabledColor = Color3B(126, 126, 126);
    Color3B m_enabledColor;
    float m_fOriginalScale = 1.0f;
};

} // namespace engine
