#pragma once

// Marks the load-view pivot, the point the two load views follow and look at: put it on a child
// object of the truck (conventionally named "GruzModeCam"). The camera moves it to the offsets of
// the truck's TruckCameraConfig each frame a load view runs, so its own position in the template
// only matters until then. The first one found among the truck's descendants is used.

#include "engine/component.h"

namespace zv {

class LoadViewPivot : public Component {};

}  // namespace zv
