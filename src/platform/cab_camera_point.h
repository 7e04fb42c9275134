#pragma once

// Marks where the truck camera's cab view sits: put it on a child object of the truck at the
// driver's eye point, facing forward. A truck without one skips the cab view in the view cycle.
// The first one found among the truck's descendants is used.

#include "engine/component.h"

namespace zv {

class CabCameraPoint : public Component {};

}  // namespace zv
