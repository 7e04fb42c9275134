#include "engine/engine_types.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/physics_world.h"
#include "engine/reflection.h"

namespace zv {

void register_engine_types(TypeRegistry& registry) {
    register_physics_types(registry);
    register_camera_types(registry);
}

}  // namespace zv

namespace zv {

void install_engine_systems(Engine& engine) {
    if (!engine.find_system<InputModel>()) engine.add_system(std::make_unique<InputModel>());
}

}  // namespace zv
