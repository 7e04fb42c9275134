#pragma once

// A marker that some scenes carry; it has no fields and does nothing.

#include "engine/component.h"

namespace zv {

class GAME_MANAGER : public Component {};

}  // namespace zv
