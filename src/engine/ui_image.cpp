#include "engine/ui_image.h"

namespace zv {

const std::string& UiImage::current_picture() const {
    static const std::string none;
    if (picture < 0 || picture >= static_cast<int>(pictures.size())) return none;
    return pictures[picture];
}

}  // namespace zv
