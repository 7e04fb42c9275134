#include "settings/on_off_sounds_zv.h"

#include <cmath>

#include "engine/audio_model.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "state/cross_scene_flags.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {
constexpr float kFullVolume = 1.0f;
}

void OnOffSounds_zv::late_update() {
    auto* audio = engine().find_system<AudioModel>();
    if (!audio) return;
    int sound = flags::Menu_zv.Sounds_ON_OFF;
    if (sound == kSwitchOff) {
        audio->set_master_volume(0.0f);
    } else if (sound == kSwitchOn) {
        // The player's total volume, not full volume: the sliders would otherwise do nothing in
        // a scene that carries this switch. Read each time, so a slider moved in the level counts.
        float volume = key::SoundAllVolume.read(engine().prefs(), kFullVolume);
        audio->set_master_volume(std::isfinite(volume) ? volume : kFullVolume);
    }
}

void OnOffSounds_zv::bind(TypeRegistry& registry) {
    registry.add<OnOffSounds_zv>("OnOffSounds_zv")
        .field("Music_Listern", &OnOffSounds_zv::Music_Listern);
}

}  // namespace zv
