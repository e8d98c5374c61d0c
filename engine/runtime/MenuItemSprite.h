#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/MenuItem.h"

namespace engine {

// A button of three pictures: normal, selected (while pressed) and disabled. Any of them may
// be any node (a sprite, an empty node, a colour layer); the selected and disabled ones may
// be missing, and then the normal one shows instead. The item takes the normal image's
// size; the images sit at its lower left corner as its children and can be swapped.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Object* target,
                                  MenuSelector selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Object* target, MenuSelector selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Object* target,
                                      MenuSelector selector);

    Node* getNormalImage() const { return m_pNormal; }
    Node* getSelectedImage() const { return m_pSelected; }
    Node* getDisabledImage() const { return m_pDisabled; }
    // The item's size follows a new normal image.
    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    // Shows the one image that fits the state.
    void updateImagesVisibility();

private:
    void swapImage(Ref<Node>& slot, Node* image, int zOrder);

    Ref<Node> m_pNormal;
    Ref<Node> m_pSelected;
    Ref<Node> m_pDisabled;
};

} // namespace engine
