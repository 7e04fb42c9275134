#include "app/windowed.h"

namespace zv {

// This build has no renderer; see windowed.h.
bool window_available() { return false; }
std::string window_unavailable_reason() { return "this build has no window backend yet"; }
int run_windowed(Engine&, const WindowedOptions&) { return 2; }

}  // namespace zv
