#include "app/windowed.h"

namespace zv {

// A build without the window and render backends; see windowed.h.
bool window_available() { return false; }
std::string window_unavailable_reason() { return "this build has no window backend"; }
int run_windowed(Engine&, const WindowedOptions&) { return 2; }

}  // namespace zv
