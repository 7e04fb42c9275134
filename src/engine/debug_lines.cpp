/*
 * Switches the line plot, dropping lines already collected when it is hidden.
 */
#include "engine/debug_lines.h"

namespace zv {

void DebugLines::set_shown(bool shown) {
    shown_ = shown;
    if (!shown_) lines_.clear();
}

}  // namespace zv
