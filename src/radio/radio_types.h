#pragma once

namespace zv {

class Engine;

// The radio and music component types by their scene-data names.
void register_radio_types(Engine& engine);

}  // namespace zv
