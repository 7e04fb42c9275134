#include "settings/settings_types.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "platform/post_effects.h"
#include "settings/level_ambient_sound.h"
#include "settings/on_off_sounds_zv.h"
#include "settings/post_effect_color_grading.h"
#include "settings/settings_game_zv.h"

namespace zv {

void register_settings_types(Engine& engine) {
    TypeRegistry& r = engine.registry();
    r.add<PostEffectColorGrading>("PostEffectColorGrading")
        .field("scriptPostColorGrading", &PostEffectColorGrading::scriptPostColorGrading)
        .field("POST_EFFECTS_ON1", &PostEffectColorGrading::POST_EFFECTS_ON1)
        .field("scriptPostFastBloom", &PostEffectColorGrading::scriptPostFastBloom)
        .field("POST_EFFECTS_BLOOM_ON1", &PostEffectColorGrading::POST_EFFECTS_BLOOM_ON1);
    r.add<Settings_game_zv>("Settings_game_zv")
        .field("GRASS_OBJ", &Settings_game_zv::GRASS_OBJ)
        .field("RUS_ENG_PEREVOD", &Settings_game_zv::RUS_ENG_PEREVOD)
        .op("df", &Settings_game_zv::df);
    r.add<LevelAmbientSound>("LevelAmbientSound")
        .field("Cameralevel", &LevelAmbientSound::Cameralevel)
        .field("Audios", &LevelAmbientSound::Audios);
    r.add<OnOffSounds_zv>("OnOffSounds_zv").field("Music_Listern", &OnOffSounds_zv::Music_Listern);
}

}  // namespace zv
