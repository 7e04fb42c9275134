#pragma once

namespace zv {

class Engine;

// Installs the platform layer on a new engine: its types and systems, the ad network's
// application key from the build, and the console's engine.sky_hour and engine.control_scheme.
void wire_platform(Engine& engine);

}  // namespace zv
