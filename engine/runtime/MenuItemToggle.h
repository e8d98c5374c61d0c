#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/MenuItem.h"

#include <vector>

namespace engine {

// A button that steps through faces (sub-items): it shows the face at the selected index,
// centred on itself and sized like it. A tap first moves to the next face (wrapping to the
// first) and then calls the target, so the target reads the new index.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(Object* target, MenuSelector selector, const std::vector<MenuItem*>& items);
    static MenuItemToggle* create(MenuItem* item);
    bool initWithItems(Object* target, MenuSelector selector, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<Ref<MenuItem>>& getSubItems() const { return m_subItems; }
    // Shows the face at index; an index out of range is ignored.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return m_uSelectedIndex; }
    // The face shown; null without faces.
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    // Also enables or disables every face.
    void setEnabled(bool enabled) override;

    std::string describe() const override;

protected:
    MenuItemToggle() = default;

private:
    std::vector<Ref<MenuItem>> m_subItems;
    unsigned int m_uSelectedIndex = 0;
    Ref<MenuItem> m_pShown;
};

} // namespace engine
