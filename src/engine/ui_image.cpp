/*
 * Picks the shown picture by index and switches it by name.
 */
#include "engine/ui_image.h"

#include <algorithm>

namespace zv {

const std::string& UiImage::current_picture() const {
    static const std::string none;
    if (picture < 0 || picture >= static_cast<int>(pictures.size())) return none;
    return pictures[picture];
}

void UiImage::show_picture(const std::string& name) {
    auto it = std::find(pictures.begin(), pictures.end(), name);
    // Insertion can move the list's storage, so the iterator it returns replaces the old one.
    if (it == pictures.end()) it = pictures.insert(pictures.end(), name);
    picture = static_cast<int>(it - pictures.begin());
}

}  // namespace zv
