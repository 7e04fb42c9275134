#pragma once

// Small helpers the level controller's files share for the level's interface: showing and hiding
// what scene data may leave unset, and choosing an indicator's picture by number.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_image.h"

namespace zv::level_ui {

inline void show(Object* object, bool shown) {
    if (object) object->set_active(shown);
}
inline void show(Component* component, bool shown) {
    if (component) component->object().set_active(shown);
}

// Shows picture `item` of `names` on `image`. Without names, `item` indexes the image's own list.
inline void select_picture(UiImage* image, const std::vector<std::string>& names, int item) {
    if (!image || item < 0) return;
    if (names.empty()) {
        image->picture = item;
        return;
    }
    if (item >= static_cast<int>(names.size())) return;
    const std::string& name = names[static_cast<std::size_t>(item)];
    auto& pictures = image->pictures;
    auto it = std::find(pictures.begin(), pictures.end(), name);
    if (it == pictures.end()) it = pictures.insert(pictures.end(), name);
    image->picture = static_cast<int>(it - pictures.begin());
}

}  // namespace zv::level_ui
