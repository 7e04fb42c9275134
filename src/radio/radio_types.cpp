#include "radio/radio_types.h"

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_slider.h"
#include "radio/music_manager_s.h"
#include "radio/music_spectrum_one.h"
#include "radio/music_visulisation.h"
#include "radio/parent_radio_camera.h"
#include "radio/radio_manager.h"

namespace zv {

void register_radio_types(Engine& engine) {
    TypeRegistry& r = engine.registry();
    {
        using T = RadioManager;
        r.add<T>("RadioManager")
            .field("songsPopsa", &T::songsPopsa)
            .field("songsRock", &T::songsRock)
            .field("songsHiHop", &T::songsHiHop)
            .field("songsAlternativa", &T::songsAlternativa)
            .field("songsAmbient", &T::songsAmbient)
            .field("RadioStancia", &T::RadioStancia)
            .field("Play_radio", &T::Play_radio)
            .field("Volume_Radio", &T::Volume_Radio)
            .field("RadioOnOFF", &T::RadioOnOFF)
            .field("audio", &T::audio)
            .field("SliderVolumes", &T::SliderVolumes)
            .field("ButtonOpenRadio", &T::ButtonOpenRadio)
            .field("RadioShow", &T::RadioShow)
            .field("ButtonPlay", &T::ButtonPlay)
            .field("ButtonPlayStop", &T::ButtonPlayStop)
            .field("TextNameRadioStance", &T::TextNameRadioStance)
            .op("OPEN_RADIO", &T::OPEN_RADIO)
            .op("NEXT_TRACK_RADIO", &T::NEXT_TRACK_RADIO)
            .op("PREV_TRACK_RADIO", &T::PREV_TRACK_RADIO)
            .op("PLAY_ONOFF_RADIO", &T::PLAY_ONOFF_RADIO)
            .op("VOLUME_RADIO_ENT", &T::VOLUME_RADIO_ENT)
            .op("RadioSt_Popsa", &T::RadioSt_Popsa)
            .op("RadioSt_Rock", &T::RadioSt_Rock)
            .op("RadioSt_HipHop", &T::RadioSt_HipHop)
            .op("RadioSt_Alternatava", &T::RadioSt_Alternatava)
            .op("RadioSt_Ambient", &T::RadioSt_Ambient);
    }
    r.add<MusicManagerS>("MusicManagerS")
        .field("songs", &MusicManagerS::songs)
        .static_field("pause_music", &MusicManagerS::pause_music)
        .static_field("Play_radio", &MusicManagerS::Play_radio)
        .static_field("Next_radio_tracks", &MusicManagerS::Next_radio_tracks)
        .static_field("play_radio_mms", &MusicManagerS::play_radio_mms);
    r.add<MusicVisulisation>("MusicVisulisation")
        .field("MusicTrack", &MusicVisulisation::MusicTrack)
        .field("RadioPiv", &MusicVisulisation::RadioPiv)
        .field("barTemplate", &MusicVisulisation::barTemplate)
        .field("numberOfObjects", &MusicVisulisation::numberOfObjects)
        .field("cubes", &MusicVisulisation::cubes)
        .field("spectrum", &MusicVisulisation::spectrum);
    r.add<MusicSpectrumOne>("MusicSpectrumOne")
        .field("audio", &MusicSpectrumOne::audio)
        .field("spectrum", &MusicSpectrumOne::spectrum);
    r.add<ParentRadioCamera>("ParentRadioCamera")
        .field("radio", &ParentRadioCamera::radio)
        .field("cam", &ParentRadioCamera::cam);
}

}  // namespace zv
