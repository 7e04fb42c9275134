#pragma once

namespace zv {

class Engine;

// Registers the platform's component types by their scene-data names (the truck camera with its
// configuration and markers, the sky, the post effects, the ad card) and installs its systems on
// a new engine: the vehicle package's settings and the local ad network, each unless the app
// installed one first.
void register_platform_types(Engine& engine);

}  // namespace zv
