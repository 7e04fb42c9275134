#pragma once

namespace zv {

class Console;

// The console's `autopilot on|off` and `engine.autopilot`.
void add_delivery_console(Console& console);
void add_delivery_properties();

}  // namespace zv
