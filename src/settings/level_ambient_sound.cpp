/*
 * Settles once, at scene start, whether a level's ambience is destroyed or parented to the game
 * camera.
 */
#include "settings/level_ambient_sound.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "state/cross_scene_flags.h"
#include "state/scene_object_names.h"

namespace zv {

void LevelAmbientSound::start() {
    Object& ambience = Audios ? *Audios : object();
    if (flags::Menu_zv.AudioSound_Volume != 1.0f) {
        engine().destroy(&ambience);
        return;
    }
    // A camera found by name replaces the one set in the scene; if none is found, the scene's
    // handle still serves, and the log line is written only when that is empty too.
    if (Object* camera = engine().scene().find(object_name::MainCameraGame)) Cameralevel = camera;
    if (Object* camera = Cameralevel.get())
        ambience.set_parent(camera, /*keep_world=*/true);
    else
        engine().log().write(
            "LevelAmbientSound on '" + object().path() +
            "': no game camera \"MainCameraGame\"; the ambience stays where it is");
}

void LevelAmbientSound::bind(TypeRegistry& registry) {
    registry.add<LevelAmbientSound>("LevelAmbientSound")
        .field("Cameralevel", &LevelAmbientSound::Cameralevel)
        .field("Audios", &LevelAmbientSound::Audios);
}

}  // namespace zv
