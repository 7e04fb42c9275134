#include "vehicle/tandem_wheel.h"

namespace zv {

void TandemWheel::awake() {
    if (leader) offset_ = object().local_position() - leader->local_position();
}

void TandemWheel::late_update() {
    if (!leader || leader->parent() != object().parent()) return;
    object().set_local_position(leader->local_position() + offset_);
    object().set_local_rotation(leader->local_rotation());
}

}  // namespace zv
