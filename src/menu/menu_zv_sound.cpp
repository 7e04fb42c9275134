// Menu_zv: the sound page, the menu music and the click every menu button plays.
//
// The game sound and the menu music are switches kept as floats holding 0 or 1. Switching the game
// sound off pauses all audio (the menu music falls silent with it); the three sliders are volumes
// applied as they stand, 1 being full.

#include <algorithm>

#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/ui_slider.h"
#include "menu/menu_zv.h"
#include "menu/setting_steps.h"
#include "state/key_catalogue.h"

namespace zv {

// Read at the menu's start, after resume_after_level() has taken the sound out of the pause.
void Menu_zv::read_sound_settings() {
    PreferenceStore& prefs = engine().prefs();
    AudioModel& audio = engine().system<AudioModel>();

    flags::Menu_zv.AudioSound_Volume =
        key::AudioSoundVolume.read(prefs, flags::Menu_zv.AudioSound_Volume);
    flags::Menu_zv.AudioMusic_Volume =
        key::AudioMusicVolume.read(prefs, flags::Menu_zv.AudioMusic_Volume);
    if (MusicMenu) {
        MusicMenu->volume = 1.0f;
        if (flags::Menu_zv.AudioMusic_Volume == 1.0f) MusicMenu->play();
        if (flags::Menu_zv.AudioMusic_Volume == 0.0f) MusicMenu->stop();
    }

    SoundAllVolume = key::SoundAllVolume.read(prefs, SoundAllVolume);
    if (SoundAllVolumeSlider) SoundAllVolumeSlider->set_value_without_notify(SoundAllVolume);
    audio.set_master_volume(SoundAllVolume);

    MusicMenuVolume = key::MusicMenuVolume.read(prefs, MusicMenuVolume);
    if (MusicMenuVolumeSlider) MusicMenuVolumeSlider->set_value_without_notify(MusicMenuVolume);
    if (MusicMenu) MusicMenu->volume = MusicMenuVolume;

    // Applied in the levels only.
    CarEngineVolume = key::CarEngineVolume.read(prefs, CarEngineVolume);
    if (CarEngineVolumeSlider) CarEngineVolumeSlider->set_value_without_notify(CarEngineVolume);
    SOUND_ENGINE_TRUCK = key::SOUND_ENGINE_TRUCK.read(prefs, SOUND_ENGINE_TRUCK);

    if (flags::Menu_zv.AudioSound_Volume == 0.0f) audio.set_paused(true);
    if (flags::Menu_zv.AudioSound_Volume == 1.0f) audio.set_paused(false);
}

// The click is judged by the value before the press: the press that switches the sound on is
// silent.
void Menu_zv::SoundALLChange(int Cper2) {
    PlaySound_click_button();
    flags::Menu_zv.AudioSound_Volume = step_switch(flags::Menu_zv.AudioSound_Volume, Cper2);
    AudioModel& audio = engine().system<AudioModel>();
    if (flags::Menu_zv.AudioSound_Volume == 0.0f) audio.set_paused(true);
    if (flags::Menu_zv.AudioSound_Volume == 1.0f) audio.set_paused(false);
    store(key::AudioSoundVolume, flags::Menu_zv.AudioSound_Volume);
}

void Menu_zv::SoundVolumeChange(int Cper2) {
    PlaySound_click_button();
    flags::Menu_zv.AudioSound_Volume = step_switch(flags::Menu_zv.AudioSound_Volume, Cper2);
    store(key::AudioSoundVolume, flags::Menu_zv.AudioSound_Volume);
}

// The music is started or stopped by the stepped value before it is put back into 0..1, so a press
// beyond an end (2 or -1) neither restarts nor stops it.
void Menu_zv::MusicVolumeChange(int Cper2) {
    PlaySound_click_button();
    float stepped = flags::Menu_zv.AudioMusic_Volume;
    if (Cper2 == 1) stepped += 1.0f;
    if (Cper2 == 0) stepped -= 1.0f;
    if (MusicMenu && stepped == 1.0f) MusicMenu->play();
    if (MusicMenu && stepped == 0.0f) MusicMenu->stop();
    flags::Menu_zv.AudioMusic_Volume = std::clamp(stepped, 0.0f, 1.0f);
    store(key::AudioMusicVolume, flags::Menu_zv.AudioMusic_Volume);
}

void Menu_zv::SoundAllVolumeChange() {
    if (!SoundAllVolumeSlider) return;
    SoundAllVolume = SoundAllVolumeSlider->value;
    engine().system<AudioModel>().set_master_volume(SoundAllVolume);
    store(key::SoundAllVolume, SoundAllVolume);
}

void Menu_zv::MusicMEnuVolumeChange() {
    if (!MusicMenuVolumeSlider) return;
    MusicMenuVolume = MusicMenuVolumeSlider->value;
    if (MusicMenu) MusicMenu->volume = MusicMenuVolume;
    store(key::MusicMenuVolume, MusicMenuVolume);
}

// Nothing audible in the menu: the next level sets the truck's engine volume from the key.
void Menu_zv::CarEngineVolumeChange() {
    if (!CarEngineVolumeSlider) return;
    CarEngineVolume = CarEngineVolumeSlider->value;
    store(key::CarEngineVolume, CarEngineVolume);
}

// Only while the game sound is exactly on.
void Menu_zv::PlaySound_click_button() {
    if (Click_sound.empty() || flags::Menu_zv.AudioSound_Volume != 1.0f) return;
    const Vec3 where = camera ? camera->position() : Vec3(0.0f);
    engine().system<AudioModel>().play_clip_at_point(Click_sound, where);
}

}  // namespace zv
