#include "engine/engine_types.h"

#include "engine/audio_model.h"
#include "engine/camera.h"
#include "engine/debug_lines.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/mesh_renderer.h"
#include "engine/physics_world.h"
#include "engine/reflection.h"
#include "engine/ui_model.h"

namespace zv {

void register_engine_types(TypeRegistry& registry) {
    register_physics_types(registry);
    register_camera_types(registry);
    register_ui_types(registry);
    register_audio_types(registry);
    register_render_model_types(registry);
}

}  // namespace zv

namespace zv {

// The engine's own systems come first, in this order, which the frame relies on (the input model
// before the interface that reads its events); the whole order is in docs/ARCHITECTURE.md.
void install_engine_systems(Engine& engine) {
    if (!engine.find_system<InputModel>()) engine.add_system(std::make_unique<InputModel>());
    if (!engine.find_system<UiModel>()) engine.add_system(std::make_unique<UiModel>(engine));
    if (!engine.find_system<AudioModel>()) engine.add_system(std::make_unique<AudioModel>(engine));
    if (!engine.find_system<DebugLines>()) engine.add_system(std::make_unique<DebugLines>());
}

}  // namespace zv
