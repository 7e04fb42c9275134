#pragma once

// An empty behaviour left on a few scene objects; it does nothing and is kept so those scenes load.

#include "engine/component.h"

namespace zv {

class NewBehaviourScript : public Component {};

}  // namespace zv
