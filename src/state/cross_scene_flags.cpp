/*
 * Resets the flags in place, so the references to them stay valid.
 */
#include "state/cross_scene_flags.h"

namespace zv {

void reset_cross_scene_flags() { flags::run = {}; }

}  // namespace zv
