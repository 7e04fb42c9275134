/*
 * Passes the engine's one type registry to the static bind of each radio and music component class
 * in turn, leaving what is registered to those classes.
 */
#include "radio/radio_types.h"

#include "engine/engine.h"
#include "radio/music_manager_s.h"
#include "radio/music_spectrum_one.h"
#include "radio/music_visulisation.h"
#include "radio/parent_radio_camera.h"
#include "radio/radio_manager.h"

namespace zv {

void register_radio_types(Engine& engine) {
    TypeRegistry& registry = engine.registry();
    RadioManager::bind(registry);
    MusicManagerS::bind(registry);
    MusicVisulisation::bind(registry);
    MusicSpectrumOne::bind(registry);
    ParentRadioCamera::bind(registry);
}

}  // namespace zv
