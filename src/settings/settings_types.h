#pragma once

namespace zv {

class Engine;

// Registers the level-side settings components (post effects, language and grass objects, the
// ambience and the level sound switch) by their scene-data names.
void register_settings_types(Engine& engine);

}  // namespace zv
