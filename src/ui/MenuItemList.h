#pragma once

#include "engine/runtime/MenuItem.h"

#include <initializer_list>
#include <vector>

namespace menuitemlist {

// The items of a null-terminated list, up to the first null.
inline std::vector<engine::MenuItem*> upToNull(std::initializer_list<engine::MenuItem*> items) {
    std::vector<engine::MenuItem*> out;
    for (engine::MenuItem* item : items) {
        if (!item) {
            break;
        }
        out.push_back(item);
    }
    return out;
}

} // namespace menuitemlist
