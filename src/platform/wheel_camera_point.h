#pragma once

// Marks where the truck camera's wheel view sits (low, beside a front wheel, facing forward): put
// it on a child object of the truck. The wheel view is not in the player's view cycle; without a
// marker it leaves the camera where it is.

#include "engine/component.h"

namespace zv {

class WheelCameraPoint : public Component {};

}  // namespace zv
